#pragma once
#include <string>
#include <vector>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneChanges.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;

// A behaviour attached to a game object. The scene calls the hooks in the
// engine's order:
// - Awake once, when the object is first active in the hierarchy (even if
//   the component itself is disabled);
// - OnEnable / OnDisable whenever the component starts or stops being both
//   enabled and active in the hierarchy;
// - Start once, in the update phase before its first Update;
// - Update in the update phase and LateUpdate in late update, while enabled
//   and started;
// - OnDestroy when it (or its object) is destroyed, if Awake ran.
// An exception from a hook is logged and the frame goes on.
//
// The object is attached after construction: do set-up in Awake, not in the
// constructor. Copying is how Instantiate clones a component; a component
// that must not be copied declares `static constexpr bool kCloneable = false`.
// Members whose copies share state (an Event shares its handlers, a
// shared_ptr its object) need a copy constructor that gives the copy its own.
class Component : public Object {
public:
    Component() = default;
    // Copies the settings (enabled), not the identity or the hooks run.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    RectTransform* GetRectTransform() const;  // none unless the object has one
    const std::string& Name() const;          // the object's name
    const std::string& TypeName() const;      // the C++ type, for messages

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // This object or one of its ancestors moved to another parent.
    virtual void OnTransformParentChanged() {}
    // A child was added to, removed from or reordered under this object.
    virtual void OnTransformChildrenChanged() {}
    // After Instantiate copied this component: point references into the
    // copied tree (`field = map.Remap(field)`).
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

private:
    friend class GameObject;
    friend class Scene;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    const std::string* typeName_ = nullptr;
    CloneFn clone_ = nullptr;
    int liveSlot_ = -1;  // index in the scene's list of enabled components
    bool enabled_ = true;
    bool isTransform_ = false;
    bool awoken_ = false;
    bool live_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroying_ = false;
};

}  // namespace engine

// The templates above are defined with GameObject.
#include "engine/scene/GameObject.h"
