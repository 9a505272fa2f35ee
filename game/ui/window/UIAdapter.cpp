/*
 * Init measures the screen into static values, and Adapting applies them to one rectangle at a
 * time. Init has to come first: until then the shifts are zero and the level is Normal. The notch
 * height and the background size start in pixels and are divided by the root canvas's scale factor
 * to become canvas units.
 */
#include "game/ui/window/UIAdapter.h"

#include "engine/core/AppInfo.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/ui/window/UIManager.h"

using engine::Vector2;

namespace {

bool IsStretched(const engine::RectTransform& rect) { return rect.AnchorMax().y > rect.AnchorMin().y; }

float RootScaleFactor() {
    // Without a manager or root canvas the factor is 1, so pixels pass for canvas units.
    auto* manager = UI::UIManager::Instance();
    auto* canvas = manager ? manager->UIRootCanvas() : nullptr;
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace

::AdapterLevel UIAdapter::CacleLevel() {
    // Examples: 1536 x 2048 gives 1.33 and is Pad, 1080 x 1920 gives 1.78 and is Normal, 1080 x
    // 2400 gives 2.22 and is Other.
    float r = static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
    if (r <= 1.55f) return ::AdapterLevel::Pad;
    if (r >= 1.87f) return ::AdapterLevel::Other;
    return ::AdapterLevel::Normal;
}

float UIAdapter::CaculateAreaAndReturnBangHeigth() {
    auto safe = engine::Screen::SafeArea();
    // The safe area's y counts from the bottom, so height + y is its top edge: on a screen 2400
    // high, y = 60 and height 2240 leave a strip of 100.
    float strip = static_cast<float>(engine::Screen::Height()) - (safe.height + safe.y);
    if (engine::AppInfo::Platform() == engine::RuntimePlatform::IOS) {
        StatusBar = 30;
        return strip > 0 ? strip - 65 : 0;
    }
    return strip > 0 ? strip - StatusBar : 0;
}

void UIAdapter::Init() {
    Level = CacleLevel();
    // Runs before StatusBarVec2 is built, because on iOS this call also sets StatusBar.
    float h = CaculateAreaAndReturnBangHeigth();
    float s = RootScaleFactor();
    AdapterNotch = h / s;
    AdapterNotchVec2 = Vector2(0, -h / s);
    StatusBarVec2 = Vector2(0, StatusBar);
}

void UIAdapter::Adapting(const AdapterItem& item) {
    engine::RectTransform* rect = item.Item.Get();
    if (!rect) return;
    if (item.IsFitNotch) {
        // A vertically stretched target only has its top edge lowered, so it gets shorter and its
        // bottom stays; a target with a fixed height moves down whole.
        if (IsStretched(*rect)) {
            auto max = rect->OffsetMax();
            rect->SetOffsetMax({max.x, max.y - AdapterNotch});
        } else {
            rect->SetAnchoredPosition(rect->AnchoredPosition() + AdapterNotchVec2);
        }
    }
    if (item.IsFitStatusBar) {
        if (IsStretched(*rect)) {
            auto min = rect->OffsetMin();
            rect->SetOffsetMin({min.x, min.y + StatusBar});
        } else {
            rect->SetAnchoredPosition(rect->AnchoredPosition() + StatusBarVec2);
        }
    }
    for (const auto& adapter : item.Adapters) {
        if (adapter.AdapterLevel != Level) continue;
        rect->SetAnchoredPosition(rect->AnchoredPosition() + adapter.PositionOffest);
        auto scale = rect->LocalScale();
        // The offset is added to the scale, not multiplied: a scale of 1 with -0.1 becomes 0.9.
        // Several entries for the same level add up.
        float d = adapter.SacleOffest;
        rect->SetLocalScale({scale.x + d, scale.y + d, scale.z + d});
    }
}

void UIAdapter::AdaptingBg(engine::RectTransform* rect) {
    if (!rect) return;
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetLocalPosition({0, 0, 0});
    float w = static_cast<float>(engine::Screen::Width());
    float h = static_cast<float>(engine::Screen::Height());
    // The side that would fall short sets the factor and the other overflows: 1080 x 1920 gives k
    // = 1 and a height of 2280, while 1080 x 2400 gives k = 1.053 and a width of about 1137.
    float k = h / w < BackgroundMult ? w / BackgroundSize.x : h / BackgroundSize.y;
    rect->SetSizeDelta(BackgroundSize * k / RootScaleFactor());
}

void UIAdapter::ResetMeasurements() {
    Level = ::AdapterLevel::Normal;
    AdapterNotch = 0;
    AdapterNotchVec2 = {};
    StatusBar = 0;
    StatusBarVec2 = {};
}
