#pragma once
#include "engine/input/EventData.h"
#include "engine/scene/Component.h"

namespace Pryglass {

// Moves the box's collapsed button with the finger. A drag is not a tap: the
// button is not pressed when the finger lifts after moving it.
class DraggerPanel : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    static constexpr bool kRequiresRectTransform = true;
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    bool dragging_ = false;
};

}  // namespace Pryglass
