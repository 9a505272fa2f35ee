#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

class Graphic;
class Canvas;
class Camera;

// One graphic under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    int depth = 0;  // draw order: higher is nearer the viewer
    Vector2 screenPosition;
    bool IsValid() const { return gameObject != nullptr; }
};

struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

// One pointer (a finger, or the mouse as -1) as the event system tracks
// it between press and release. Positions are screen points (y up).
struct PointerEventData : BaseEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerPress;     // what received the press (and may get the click)
    Ref<GameObject> rawPointerPress;  // what was hit at the press
    Ref<GameObject> pointerDrag;      // what receives drag events
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = -1;
    // The camera of the canvas hit at the press (none for overlay canvases).
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;
};

// Components receive pointer events by implementing these.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& data) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& data) = 0;
};
// The selected object gets the keyboard first: what a handler takes (true)
// is not seen by Input's key and text readings.
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    virtual bool OnKeyPress(const KeySample& key) = 0;
    virtual bool OnTextInput(std::string_view utf8) = 0;
};

// Sending an event to the components of an object.
namespace ExecuteEvents {

// Calls `fn` on every enabled component of `go` that implements H; false
// when there was none (or `go` is none or inactive).
template <class H, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!go || !go->ActiveInHierarchy()) return false;
    std::vector<H*> handlers;
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (auto* h = dynamic_cast<H*>(c); h && c->Enabled()) handlers.push_back(h);
    }
    // Handlers may destroy or disable the object: each is looked at again.
    Ref<GameObject> alive(go);
    for (H* h : handlers) {
        if (!alive) break;
        fn(*h);
    }
    return !handlers.empty();
}

// The object itself or its nearest ancestor that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* o = go; o; o = o->Parent()) {
        if (!o->ActiveInHierarchy()) continue;
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if (dynamic_cast<H*>(c) && c->Enabled()) return o;
        }
    }
    return nullptr;
}

// Sends to the nearest handler at or above `go`; returns it, or none.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, std::forward<Fn>(fn));
    return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
