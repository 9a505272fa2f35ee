/*
 * Turns mouse or touch readings into pointer and selection events on scene objects. Process hands
 * each pointer to ProcessPointer, which raycasts when the result matters and then runs press, drag
 * and release, in that order, on the record kept for that pointer. The press chooses the objects
 * that later steps send to; they are held as Ref and looked up again after handlers that may
 * destroy or replace them. RaycastAll keeps its last result for reuse, and Click plays a whole
 * press and release on a record of its own.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRenderer.h"

namespace engine {


EventSystem& EventSystem::Instance() {
    static EventSystem system;
    return system;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    // With input disabled, pointers still run through Process but hit nothing.
    if (!inputEnabled_) return {};
    // The same point on a scene that did not change hits the same objects
    // (a pointer resting where it was, asked about every frame).
    const std::uint64_t now = SceneChanges::Count();
    // The points are compared bit for bit, so the kept result serves only exactly the same point.
    if (castAt_ == now && std::memcmp(&castPoint_, &screenPoint, sizeof(Vector2)) == 0) {
#if !defined(NDEBUG)
        // Debug builds cast again on every reuse and stop on a difference. Code that changes what
        // a raycast can hit therefore has to advance the SceneChanges count.
        const std::vector<RaycastResult> fresh = CastAll(screenPoint);
        bool same = fresh.size() == cast_.size();
        for (std::size_t i = 0; same && i < fresh.size(); ++i) same = fresh[i].gameObject == cast_[i].gameObject && fresh[i].graphic == cast_[i].graphic;
        if (!same) {
            Debug::LogError("EventSystem: the kept raycast is not what the scene holds now: a change was not noted");
            std::abort();
        }
#endif
        return cast_;
    }
    cast_ = CastAll(screenPoint);
    castPoint_ = screenPoint;
    // This is the count read before the cast, so a change counted during the cast makes the next
    // call cast afresh.
    castAt_ = now;
    return cast_;
}

std::vector<RaycastResult> EventSystem::CastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    int depth = 0;
    UIRenderer::Instance().VisitGraphics([&](Graphic& g, const UIDrawContext& ctx) {
        // Counts every visited graphic, including those rejected below, so depth is the place in
        // draw order and not among the hits: the third graphic drawn has depth 3 even if it is the
        // only hit.
        ++depth;
        // Each return in this lambda drops one graphic; the visit goes on with the next.
        if (!g.RaycastTarget()) return;
        GameObject* go = g.GetGameObject();
        if (!CanvasGroup::EffectiveBlocksRaycasts(go)) return;
        const Camera* camera = ctx.canvas ? ctx.canvas->EventCamera() : nullptr;
        if (!RectTransformUtility::RectangleContainsScreenPoint(g.GetRectTransform(), screenPoint, camera)) return;
        // Clips and holes are in draw-list pixels (y down).
        Vector2 drawPoint{screenPoint.x, ctx.projection.screenHeight - screenPoint.y};
        // The flip above turns y 100 on a screen 1080 high into 980.
        const ClipState& clip = *ctx.clip;
        if (clip.clip && !clip.rect.Contains(drawPoint)) return;
        for (const DrawHole& hole : clip.holes) {
            if (HoleContains(hole, drawPoint)) return;
        }
        if (!g.IsRaycastLocationValid(screenPoint, camera)) return;
        hits.push_back({go, &g, ctx.canvas, depth, screenPoint});
    });
    std::reverse(hits.begin(), hits.end());  // drawn last is nearest
    return hits;
}

std::vector<std::string> EventSystem::RaycastAllNames(Vector2 screenPoint) const {
    std::vector<std::string> names;
    for (const RaycastResult& r : RaycastAll(screenPoint)) names.push_back(r.gameObject->Name());
    return names;
}

bool EventSystem::IsOver(Vector2 position) const { return !RaycastAll(position).empty(); }

// On a touch device one touch over an object is enough; otherwise the mouse decides.
bool EventSystem::IsPointerOverGameObject() const {
    if (!Input::TouchSupported()) return IsPointerOverGameObject(-1);
    for (const Touch& t : Input::Touches()) {
        if (IsOver(t.position)) return true;
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // A negative id means the mouse, which is never over anything on a touch device.
    if (pointerId < 0) return !Input::TouchSupported() && IsOver(Input::MousePosition());
    for (const Touch& t : Input::Touches()) {
        if (t.fingerId == pointerId) return IsOver(t.position);
    }
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_ == go) return;
    BaseEventData data;
    if (GameObject* old = selected_.Get()) {
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    }
    // Assigned between the two events, so OnDeselect still finds the old object selected and
    // OnSelect already finds the new one.
    selected_ = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
}

void EventSystem::Process() {
    if (Input::TouchSupported()) {
        for (const Touch& t : Input::Touches()) {
            // The record is created at the finger's first touch and kept between frames, so that
            // the release finds what the press chose.
            PointerEventData& data = pointers_[t.fingerId];
            data.pointerId = t.fingerId;
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            ProcessPointer(data, t.position, pressed, released);
            if (released) pointers_.erase(t.fingerId);
        }
    } else {
        PointerEventData& data = pointers_[-1];
        data.pointerId = -1;
        ProcessPointer(data, Input::MousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    }
}

void EventSystem::ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released) {
    // A press starts with no movement, since the stored position may come from an earlier,
    // unrelated place.
    data.delta = pressed ? Vector2{} : position - data.position;
    data.position = position;
    data.used = false;
    // A pointer that is not pressed, dragging or lifted hits nothing that
    // cares (no hover events), so the raycast is spared.
    if (pressed || released || data.pointerDrag != nullptr) {
        std::vector<RaycastResult> hits = RaycastAll(position);
        data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    } else {
        data.pointerCurrentRaycast = {};
    }
    if (pressed) ProcessPress(data);
    if (!pressed && !released && data.pointerDrag != nullptr) ProcessDrag(data);
    if (released) {
        // Movement in the frame of the release is delivered as a drag first, so OnDrag gets the
        // final position before OnEndDrag. A press and release in the same frame has a zero delta
        // and skips this.
        if (data.delta.SqrMagnitude() > 0) ProcessDrag(data);
        ProcessRelease(data);
    }
}

void EventSystem::ProcessPress(PointerEventData& data) {
    // Null when the press hit nothing; the handler lookups below then return null, which clears
    // the selection and leaves no press or drag target.
    GameObject* hit = data.pointerCurrentRaycast.gameObject;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.pointerCurrentRaycast.canvas ? data.pointerCurrentRaycast.canvas->EventCamera() : nullptr;

    // A press elsewhere ends the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses still becomes the press target, which
    // ProcessRelease needs for the click.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    double now = Time::UnscaledTime();
    if (press && press == data.pointerPress.Get() && now - data.clickTime < 0.3) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = press;
    data.rawPointerPress = hit ? hit : nullptr;

    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data.pointerDrag = drag;
    if (drag) {
        // Sent after the defaults above are set, so a handler can turn useDragThreshold off or
        // change pointerDrag for this press.
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

// Runs in each frame that the pointer is held with a drag target, so once dragging, OnDrag is sent
// even while the pointer rests.
void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold_);
        // Compares squares to avoid a root. At the threshold of 10 set by Reset, a move of (6, 8)
        // gives 100 against 100 and starts the drag.
        bool far = (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !far) return;
        data.dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // OnBeginDrag may have destroyed the object or handed the drag to another one.
        drag = data.pointerDrag.Get();
        if (!drag) return;
    }
    // A drag taken by another object ends the press: no click.
    GameObject* press = data.pointerPress.Get();
    if (press && press != drag) {
        // The up event goes out now because clearing pointerPress keeps ProcessRelease from
        // sending it. When one object takes both press and drag, this is skipped and a click can
        // still follow the drag.
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data) {
    GameObject* press = data.pointerPress.Get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject);
    // Read again because OnPointerUp may have destroyed the object or cleared the press.
    press = data.pointerPress.Get();
    // The click needs the press target to be the nearest click handler under the release point.
    // Sliding between two children of one button still clicks; a child that took the press without
    // handling clicks blocks its parent's click.
    if (press && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    GameObject* drag = data.pointerDrag.Get();
    // A drag target that never passed the threshold got no OnBeginDrag, so it gets no OnEndDrag.
    if (drag && data.dragging) ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

// Clicks an object from code, without a raycast and regardless of inputEnabled_, so an object
// covered by another can be clicked. True means that the click event was sent.
bool EventSystem::Click(GameObject* go) {
    GameObject* target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    // Also covers a null go, which is dereferenced below.
    if (!target) return false;
    PointerEventData data;
    data.pointerId = -1;
    if (auto* rt = go->GetRectTransform()) {
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        // The midpoint of two opposite corners: (0, 0) and (100, 40) give (50, 20).
        Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const Canvas* canvas = go->GetComponentInParent<Canvas>();
        data.position = RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, centre);
    }
    data.pressPosition = data.position;
    data.pointerCurrentRaycast = {go, nullptr, nullptr, 0, data.position};
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.eligibleForClick = true;
    data.clickCount = 1;
    data.clickTime = Time::UnscaledTime();
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(go) != selected_.Get()) SetSelectedGameObject(nullptr);
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        go, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!press) press = target;
    data.pointerPress = press;
    data.rawPointerPress = go;
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // As in ProcessRelease, a nearer object that took the press prevents the click, though it has
    // already had its down and up events.
    if (press != target) return false;
    ExecuteEvents::Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    return true;
}

// Drops held pointers and the selection without sending up, end-drag or deselect events. The kept
// raycast goes too, as it holds plain pointers to scene objects.
void EventSystem::Reset() {
    pointers_.clear();
    cast_.clear();
    castAt_ = 0;
    selected_ = nullptr;
    inputEnabled_ = true;
    pixelDragThreshold_ = 10;
}

}  // namespace engine
