#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/input/EventData.h"

namespace engine {

// Turns the frame's touches (or the mouse, as pointer -1) into pointer
// events on the UI: down, potential drag, begin drag, drag, end drag, up
// and click, each sent to the nearest handler at or above the object hit.
// A click needs the press and the release on the same handler and no drag
// by another object in between (a list scrolled by a drag does not click
// the button it started on). Runs on the input readings of each frame.
class EventSystem {
public:
    static EventSystem& Instance();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The global UI input switch: while off, raycasts hit nothing, so every
    // touch on the UI is ignored (a press already held gets its release,
    // not its click).
    bool InputEnabled() const { return inputEnabled_; }
    void SetInputEnabled(bool enabled) { inputEnabled_ = enabled; }

    // Pixels a press must move before a drag begins.
    int PixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }

    // Every raycast-target graphic under a screen point (y up), nearest
    // first: active, in its rectangle, inside its clip and outside its
    // holes, not under a canvas group that stops raycasts.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The same, as object names.
    std::vector<std::string> RaycastAllNames(Vector2 screenPoint) const;

    // Whether the mouse (pointerId -1) or that finger is over a UI object;
    // without an id: the mouse, or any touch.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (none: nothing).
    void SetSelectedGameObject(GameObject* go);

    // Presses and releases `go` where it stands, as a tap on it would,
    // without looking at what lies on top (scripted clicks). False when
    // nothing on it or above it takes the click.
    bool Click(GameObject* go);

    // Runs one frame's dispatch on the current readings (Input calls it).
    void Process();
    // Forgets pointers, selection and settings (tests).
    void Reset();

private:
    EventSystem() = default;
    void ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released);
    void ProcessPress(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    bool IsOver(Vector2 position) const;
    std::vector<RaycastResult> CastAll(Vector2 screenPoint) const;

    std::map<int, PointerEventData> pointers_;
    // The last raycast, kept while the scene stays the same.
    mutable std::vector<RaycastResult> cast_;
    mutable Vector2 castPoint_;
    mutable std::uint64_t castAt_ = 0;
    Ref<GameObject> selected_;
    bool inputEnabled_ = true;
    int pixelDragThreshold_ = 10;
};

}  // namespace engine
