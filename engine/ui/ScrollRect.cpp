/*
 * Moves a content rectangle behind a viewport in answer to drags, inertia, an elastic pull and
 * normalized positions. Drag handlers place the content directly from the pointer; LateUpdate
 * glides or springs it once released, measures its speed while held, and reports changes of
 * position. Both rely on CalculateOffset, which compares the content's bounds with the view's in
 * viewport space. The velocity is shared: a press clears it, a drag builds it up, and LateUpdate
 * spends it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Tweens.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UITweens.h"

namespace engine {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Turns an overshoot into a smaller one that approaches the view size without reaching it. An
// overshoot of 100 in a view of 200 gives k = 1 - 1/1.275, about 0.216, so about 43; the sign is
// kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` reaching it in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has passed the target; the value then lands on it with no speed left, so
    // the spring does not swing back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

// Copies the references and settings but not the drag state or velocity, which belong to the
// original's pointer.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      IInitializePotentialDragHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_) {}

RectTransform* ScrollRect::Viewport() const {
    RectTransform* v = viewport_.Get();
    return v ? v : GetRectTransform();
}

Rect ScrollRect::ViewBounds() const { return Viewport()->GetRect(); }

Rect ScrollRect::ContentBounds() const {
    RectTransform* content = content_.Get();
    if (!content) return {};
    RectTransform* view = Viewport();
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    // The corners are taken into viewport space so that the bounds compare directly with
    // ViewBounds, whatever the content's own scale or rotation.
    Vector2 lo = view->InverseTransformPoint(corners[0]).XY(), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vector2 p = view->InverseTransformPoint(corners[i]).XY();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A content smaller than the view counts as the view's size about its pivot.
    Vector2 size = hi - lo, pos = lo + size * 0.5f;
    Vector2 viewSize = ViewBounds().size();
    Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(viewSize, axis) - At(size, axis);
        if (excess > 0) {
            // The added size is shared out by the pivot. Content from 0 to 60 with pivot 1 in a
            // view of 100 has excess 40: its centre moves from 30 to 10, giving -40 to 60, so the
            // pivot's edge stays put.
            At(pos, axis) -= excess * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(viewSize, axis);
        }
    }
    return {pos.x - size.x * 0.5f, pos.y - size.y * 0.5f, size.x, size.y};
}

// Gives the correction that, added after `delta`, closes the gap between the content's edge and
// the view's. With a view of 0 to 100, content of 0 to 300 and a delta of 20, the left edge would
// stand at 20, so the result is -20. It is zero while the content covers the view, and on an axis
// that does not scroll.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted || !content_) return offset;
    Rect c = ContentBounds(), v = ViewBounds();
    Vector2 min = c.min() + delta, max = c.max() + delta;
    if (horizontal_) {
        if (min.x > v.xMin()) {
            offset.x = v.xMin() - min.x;
        } else if (max.x < v.xMax()) {
            offset.x = v.xMax() - max.x;
        }
    }
    if (vertical_) {
        if (max.y < v.yMax()) {
            offset.y = v.yMax() - max.y;
        } else if (min.y > v.yMin()) {
            offset.y = v.yMin() - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vector2 current = content->AnchoredPosition();
    // An axis that does not scroll keeps its current value, whatever the caller worked out for it.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    if (!content_) return 0;
    Rect c = ContentBounds(), v = ViewBounds();
    float cs = At(c.size(), axis), vs = At(v.size(), axis);
    float cmin = At(c.min(), axis), vmin = At(v.min(), axis);
    // With nothing to scroll the division below would be by zero or less, so the answer is one end
    // or the other.
    if (cs <= vs) return vmin > cmin ? 1.0f : 0.0f;
    // Content 300 long in a view of 100 with its minimum 50 below the view's gives 50 / 200 =
    // 0.25.
    return (vmin - cmin) / (cs - vs);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Rect c = ContentBounds(), v = ViewBounds();
    float hidden = At(c.size(), axis) - At(v.size(), axis);
    // The inverse of NormalizedOnAxis: 0.25 of 200 hidden units puts the content's minimum 50
    // below the view's.
    float targetMin = At(v.min(), axis) - value * hidden;
    Vector2 pos = content->AnchoredPosition();
    float moved = targetMin - At(c.min(), axis);
    if (std::fabs(moved) <= 0.001f) return;
    At(pos, axis) += moved;
    // Sets the position directly, not through SetContentAnchoredPosition, so it also works on an
    // axis closed to dragging.
    content->SetAnchoredPosition(pos);
    // Leftover speed would carry the content away from the place just set.
    At(velocity_, axis) = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedOnAxis(v.x, 0);
    SetNormalizedOnAxis(v.y, 1);
}

Tween ScrollRect::DONormalizedPos(Vector2 to, float duration) {
    StopMovement();
    return UITweens::Of(this, to, duration, [](ScrollRect& s) { return s.NormalizedPosition(); },
                        [](ScrollRect& s, Vector2 v) { s.SetNormalizedPosition(v); }, "A scroll position");
}

Tween ScrollRect::DOVerticalNormalizedPos(float to, float duration) {
    StopMovement();
    return UITweens::Of(this, to, duration, [](ScrollRect& s) { return s.VerticalNormalizedPosition(); },
                        [](ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); }, "A scroll position");
}

Tween ScrollRect::DOHorizontalNormalizedPos(float to, float duration) {
    StopMovement();
    return UITweens::Of(this, to, duration, [](ScrollRect& s) { return s.HorizontalNormalizedPosition(); },
                        [](ScrollRect& s, float v) { s.SetHorizontalNormalizedPosition(v); }, "A scroll position");
}

bool ScrollRect::LocalPointer(const PointerEventData& data, Vector2& local) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), data.position, data.pressEventCamera,
                                                                   local);
}

// Runs on the press, before a drag is certain, so touching gliding content stops it.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content_) return;
    // From where the press began, so the content keeps under the finger
    // through the drag threshold.
    PointerEventData start = data;
    start.position = data.pressPosition;
    // A press that cannot be mapped leaves dragging_ unset, and OnDrag then ignores the moves that
    // follow.
    if (!LocalPointer(start, pointerStartLocal_)) return;
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !IsActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!LocalPointer(data, local)) return;
    // Measured from the start of the drag and not added up move by move, so errors do not build up
    // and the content meets the finger again after an overshoot.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position = position + offset;
    if (movementType_ == MovementType::Elastic) {
        Vector2 view = ViewBounds().size();
        // The offset has already brought the content back to the edge; this lets part of the
        // overshoot through. An offset of -100 in a view of 200 leaves it about 43 past the edge.
        // In clamped movement it stays at the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so that LateUpdate can glide on from the release.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    float dt = static_cast<float>(Time::UnscaledDeltaTime());
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                // Out of bounds the spring takes over from inertia on that axis, starting from the
                // current speed so that the change is smooth.
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, elasticity_, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, which makes the slowdown
                // independent of the frame rate: at 0.25, half is left after 0.5 s.
                At(velocity_, axis) *= std::pow(decelerationRate_, dt);
                // The decay alone would not reach zero, so speeds below 1 unit a second are cut
                // off and the content comes to rest.
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // Inertia may just have carried the content past an edge, so the new position is
            // corrected before it is set.
            position = position + CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        Vector2 fresh = (content->AnchoredPosition() - previousPosition_) * (1.0f / dt);
        // Blends towards the latest speed, by a fifth at 0.02 s, so that one uneven frame does not
        // decide the glide after release.
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
    // Stored after the speed is measured and after this frame's movement, ready for the next
    // frame's difference.
    previousPosition_ = content->AnchoredPosition();
    Vector2 now = NormalizedPosition();
    if (now != lastNotified_) {
        // Set before the call, so that if a listener moves the content, the next frame compares
        // with the value it was sent.
        lastNotified_ = now;
        OnValueChanged.Invoke(now);
    }
}

void ScrollRect::OnDisable() {
    // Without this a drag cut short by disabling would still count as held when the component is
    // enabled again.
    dragging_ = false;
    velocity_ = {};
}

// The tweens' setters act on this object, so they must not run on after it.
void ScrollRect::OnDestroy() { Tweens::Kill(this); }

void ScrollRect::RemapReferences(const CloneMap& map) {
    // A clone's references are passed through the map, so that they can point at the cloned
    // content and viewport.
    content_ = map.Remap(content_.Get());
    viewport_ = map.Remap(viewport_.Get());
}

}  // namespace engine
