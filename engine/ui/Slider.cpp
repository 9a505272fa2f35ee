/*
 * Keeps a bounded value in step with its fill and handle rectangles and with the pointer. Value
 * and range changes go through Set, which bounds the value, redraws and then notifies. Pointer
 * input is turned into a 0..1 position along the active axis and takes that same route through
 * SetNormalizedValue. Drawing goes the other way, from the value to anchors or a fill amount.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// OnValueChanged is not copied, so a clone starts without listeners.
Slider::Slider(const Slider& other)
    : Selectable(other),
      IDragHandler(other),
      IInitializePotentialDragHandler(other),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      wholeNumbers_(other.wholeNumbers_),
      direction_(other.direction_),
      value_(other.value_),
      fillRect_(other.fillRect_),
      handleRect_(other.handleRect_) {}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Setting the current value again pulls it into the new range: with value 2 and a new minimum
    // of 5 (maximum 10) it becomes 5 and listeners are told.
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it counts as the start.
    if (maxValue_ == minValue_) return 0;
    return math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(math::LerpUnclamped(minValue_, maxValue_, math::Clamp01(v))); }

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    // The bounds are ordered first because std::clamp needs lo <= hi, while the minimum may be set
    // above the maximum.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = math::Round(v);
    bool changed = v != value_;
    value_ = v;
    // Redraws even when the value is unchanged, since the range may have moved under it. Listeners
    // run last, so they already see the new value and visuals.
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Invoke(v);
}

// 0 is horizontal and 1 vertical.
int Slider::Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
    float nv = NormalizedValue();
    int axis = Axis();
    if (RectTransform* fill = fillRect_.Get()) {
        auto* image = fill->GetGameObject()->GetComponent<Image>();
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(nv);
        } else {
            Vector2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
            float& a = axis == 0 ? lo.x : lo.y;
            float& b = axis == 0 ? hi.x : hi.y;
            // A reversed fill grows from the far end: at 0.25 it spans anchors 0.75 to 1,
            // otherwise 0 to 0.25.
            if (Reversed()) {
                a = 1 - nv;
                b = 1;
            } else {
                a = 0;
                b = nv;
            }
            fill->SetAnchorMin(lo);
            fill->SetAnchorMax(hi);
        }
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        // Both anchors get the same coordinate on the active axis, so the handle sits at a point;
        // the other axis keeps its anchors.
        float at = Reversed() ? 1 - nv : nv;
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::RemapReferences(const CloneMap& map) {
    // The base remaps the target graphic; skipping it would leave that reference out of the
    // remapping.
    Selectable::RemapReferences(map);
    fillRect_ = map.Remap(fillRect_.Get());
    handleRect_ = map.Remap(handleRect_.Get());
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
    // The value follows the pointer across the area the handle (or the
    // fill) moves in: its parent's rectangle, else the slider's own.
    RectTransform* area = GetRectTransform();
    if (RectTransform* h = handleRect_.Get(); h && h->Parent()) {
        area = dynamic_cast<RectTransform*>(h->Parent());
    } else if (RectTransform* f = fillRect_.Get(); f && f->Parent()) {
        area = dynamic_cast<RectTransform*>(f->Parent());
    }
    // The casts above give null when the parent is not a RectTransform.
    if (!area) return;
    const Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, data.position,
                                                                 canvas ? canvas->EventCamera() : nullptr, local)) {
        return;
    }
    Rect r = area->GetRect();
    int axis = Axis();
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // Subtracting the rectangle's origin measures from its left or bottom edge: with x -100, width
    // 200 and a pointer at -50, t is 0.25, or 0.75 when reversed.
    float t = math::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // Checked again because the base call raises OnPressed, whose listeners may have turned the
    // control off.
    if (IsInteractable()) UpdateFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) UpdateFromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace engine
