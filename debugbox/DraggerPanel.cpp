/*
 * Drags a UI element with the pointer: beginning a drag raises a flag, moves shift the anchored
 * position while it is up, and ending lowers it.
 */
#include "debugbox/DraggerPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace Pryglass {

void DraggerPanel::OnBeginDrag(engine::PointerEventData& data) {
    dragging_ = true;
    data.eligibleForClick = false;
    data.used = true;
}

void DraggerPanel::OnDrag(engine::PointerEventData& data) {
    if (!dragging_) return;
    auto* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>(true);
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    auto* rect = GetRectTransform();
    // Dividing by the canvas scale keeps the element level with the finger: at scale 2 a delta of
    // 10 moves it 5.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + data.delta * (1.0f / scale));
    data.used = true;
}

void DraggerPanel::OnEndDrag(engine::PointerEventData& data) {
    dragging_ = false;
    data.used = true;
}

}  // namespace Pryglass
