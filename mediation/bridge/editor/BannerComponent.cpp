/*
 * Turns a banner's dp size and anchor into a canvas rectangle, then scales that rectangle for the
 * debug box. Configure has to run first, because BoxRect only converts the rectangle it stored.
 */
#include "mediation/bridge/editor/BannerComponent.h"

#include "mediation/bridge/plugin/PluginManagerHelper.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Plugins2::Editor {

using Tarnwick::Core::Utils2;
using Tarnwick::Api::AdPosition;

void BannerComponent::Configure(const Tarnwick::Core::AdSize& adSize, AdPosition adPosition, bool padDevice) {
    const float width = static_cast<float>(Utils2::Dp2CanvasDimension(static_cast<float>(adSize.Width()), padDevice));
    const float height =
        static_cast<float>(Utils2::Dp2CanvasDimension(static_cast<float>(adSize.Height()), padDevice));
    const auto [topDp, bottomDp] = Tarnwick::Plugins2::Core::PluginManagerHelper::GetVerticalMargins(adSize);
    const float top = static_cast<float>(Utils2::Dp2CanvasDimension(static_cast<float>(topDp), padDevice));
    const float bottom = static_cast<float>(Utils2::Dp2CanvasDimension(static_cast<float>(bottomDp), padDevice));
    const float canvasHeight = static_cast<float>(Utils2::ScreenDesignHeight);
    float y = 0;
    switch (adPosition) {
        case AdPosition::Top: y = top; break;
        // On a canvas 1920 high, a banner 200 high with a bottom margin of 40 starts at 1920 - 200
        // - 40 = 1680.
        case AdPosition::Bottom: y = canvasHeight - height - bottom; break;
        // The margins move the centre by their difference: height 200, top 40 and bottom 20 give
        // 860 + 40 - 20 = 880.
        case AdPosition::Center: y = (canvasHeight - height) / 2 + top - bottom; break;
    }
    const float x = (static_cast<float>(Utils2::ScreenDesignWidth) - width) / 2;
    _rect = engine::Rect{x, y, width, height};
}

engine::Rect BannerComponent::BoxRect() const {
    // Each axis has its own factor, 480/1080 and 960/1920, so the banner's proportions change
    // slightly.
    const float sx = 480.0f / static_cast<float>(Utils2::ScreenDesignWidth);
    const float sy = 960.0f / static_cast<float>(Utils2::ScreenDesignHeight);
    return engine::Rect{_rect.x * sx, _rect.y * sy, _rect.width * sx, _rect.height * sy};
}

}  // namespace Tarnwick::Plugins2::Editor
