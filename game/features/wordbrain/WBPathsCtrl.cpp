/*
 * Draws the path by changing segment widths only; heights stay as they are. An index outside the
 * list is ignored, or reads as width 0.
 */
#include "game/features/wordbrain/WBPathsCtrl.h"

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"
#include "game/features/wordbrain/WBTween.h"

engine::RectTransform* WBPathsCtrl::At(int index) const {
    return index >= 0 && index < static_cast<int>(Rect.size()) ? Rect[static_cast<std::size_t>(index)] : nullptr;
}

void WBPathsCtrl::SetLit(int index, bool lit) {
    if (auto* r = At(index)) r->SetSizeDelta({lit ? LitWidth : 0.0f, r->SizeDelta().y});
}

float WBPathsCtrl::Width(int index) const {
    auto* r = At(index);
    return r ? r->SizeDelta().x : 0.0f;
}

engine::Task<> WBPathsCtrl::Grow(int index, float seconds) {
    auto* r = At(index);
    if (!r) co_return;
    engine::Ref<engine::RectTransform> ref(r);
    // Halfway through, the width is 100 * 0.5 = 50. Returning false ends the run once the segment
    // is gone.
    const std::function<bool(float)> step = [&ref](float t) {
        auto* live = ref.Get();
        if (!live) return false;
        live->SetSizeDelta({LitWidth * t, live->SizeDelta().y});
        return true;
    };
    co_await wordbrain::Over(seconds, step);
}
