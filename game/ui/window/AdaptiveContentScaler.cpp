/*
 * Start stores its own and the parent's rectangle, then PerformScaleFit settles the layout,
 * measures the content with CalculateLocalBounds and turns both sizes into one uniform scale
 * through GetFinalScale. Nothing here runs per frame, so content that changes size later needs
 * another PerformScaleFit call, which returns at once unless Start has stored both rectangles.
 */
#include "game/ui/window/AdaptiveContentScaler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

void AdaptiveContentScaler::Start() {
    _selfRect = GetRectTransform();
    auto* parent = GetTransform()->Parent();
    if (!parent) {
        engine::Debug::LogError("AdaptiveContentScaler找不到父节点");
        return;
    }
    _viewportRect = parent->GetGameObject()->GetRectTransform();
    auto viewport = _viewportRect ? _viewportRect->GetRect() : engine::Rect{};
    // A parent without size would give a scale of zero and make the content vanish, so the scale
    // is left as it is.
    if (viewport.width <= 0 || viewport.height <= 0) {
        engine::Debug::LogWarning("[AdaptiveContentScaler] 父节点大小为0，不做计算");
        return;
    }
    PerformScaleFit();
}

void AdaptiveContentScaler::PerformScaleFit() {
    if (!_selfRect || !_viewportRect) return;
    // Layout has to be settled before the measurement, or the children's old sizes and positions
    // would decide the scale.
    engine::Canvas::ForceUpdateCanvases();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_selfRect.Get());
    engine::Rect b = CalculateLocalBounds();
    if (b == engine::Rect{}) {
        engine::Debug::LogWarning("[AdaptiveContentScaler] 包围盒大小为0，可能没有激活的子物体。");
        return;
    }
    auto viewport = _viewportRect->GetRect();
    float s = GetFinalScale(b.width, b.height, viewport.width, viewport.height);
    _selfRect->SetLocalScale({s, s, 1});
    if (ShowTestRect) {
        ShowTestRect->SetSizeDelta({b.width, b.height});
        ShowTestRect->SetLocalPosition({b.x + b.width / 2, b.y + b.height / 2, 0});
    }
}

engine::Rect AdaptiveContentScaler::CalculateLocalBounds() const {
    constexpr float kMax = std::numeric_limits<float>::max();
    engine::Vector2 min{kMax, kMax};
    engine::Vector2 max{-kMax, -kMax};
    auto* self = GetGameObject();
    for (int i = 0; i < self->ChildCount(); ++i) {
        auto* child = self->GetChild(i);
        auto* rect = child->GetRectTransform();
        if (!child->ActiveInHierarchy() || !rect) continue;
        engine::Vector3 corners[4];
        rect->GetLocalCorners(corners);
        // Corners are relative to the child itself; adding its position brings them into this
        // object's space, where all children can be compared.
        auto offset = rect->LocalPosition();
        for (auto& c : corners) {
            min = {std::min(min.x, c.x + offset.x), std::min(min.y, c.y + offset.y)};
            max = {std::max(max.x, c.x + offset.x), std::max(max.y, c.y + offset.y)};
        }
    }
    // Still at its starting value, so no active child with a rectangle was met; the empty result
    // tells PerformScaleFit to stop.
    if (min.x == kMax) return {};
    // The farther side counts for both: children from x = -100 to 300 with a padding of 20 give ex
    // = 320, a box from -320 that is 640 wide.
    float ex = std::max(std::fabs(min.x), std::fabs(max.x)) + PanddingWidth;
    float ey = std::max(std::fabs(min.y), std::fabs(max.y)) + PanddingHeight;
    return {-ex, -ey, 2 * ex, 2 * ey};
}

float AdaptiveContentScaler::GetFinalScale(float cw, float ch, float vw, float vh) const {
    float sx = vw / cw;
    float sy = vh / ch;
    float s;
    switch (fitMode) {
        case FitMode::Min:
            s = std::min(sx, sy);
            break;
        case FitMode::Width:
            s = sx;
            break;
        case FitMode::Height:
            s = sy;
            break;
        default:
            throw std::invalid_argument("unknown FitMode type");
    }
    // Content of 1200 x 800 in a viewport of 1080 x 1600 has ratios 0.9 and 2: Min and Width give
    // 0.9, Height gives 2 and is cut to 1.
    return std::min(s, 1.0f);
}
