#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

// The one scene of the process: owns every game object, runs the component
// hooks on the player's phases (Start and Update in update, after posted
// work and resumed waits; LateUpdate in late update) and destroys what was
// asked for at the end of the frame. Main thread only.
class Scene {
public:
    static Scene& Instance();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, bool rectTransform = false);

    std::vector<GameObject*> RootObjects() const;
    int RootCount() const { return static_cast<int>(roots_.size()); }
    // The first object with that name, depth first through the roots in
    // order, inactive objects included. A name with '/' is a path from a
    // root ("Root/Child/Leaf").
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Copies `original` with its children and components (see Component on
    // cloning) under `parent`. The copy keeps the original's local placement,
    // or its world placement with `worldPositionStays`; the copy's root is
    // named "<name>(Clone)". Hooks run once the whole copy is built.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                            bool worldPositionStays = false, CloneMap* map = nullptr);

    // Keeps the object's root across Load.
    void DontDestroyOnLoad(Object* object);
    // A new scene: destroys now every root not kept by DontDestroyOnLoad.
    void Load();
    // Back to an empty scene (tests): destroys every object now, running its
    // hooks, resets the screen and hooks the scene into the player again
    // (call it after Player::Reset, which drops the hooks).
    void Reset();

    // Raised in the player's phases of the same names, for engine systems
    // that live as long as the process (the UI draw pass): unlike handlers
    // on the player, they survive Reset.
    Event<> OnWillRenderCanvases;
    Event<> OnRender;
    // Raised in the update phase before any Start or Update (input readings).
    Event<> OnBeforeUpdate;

private:
    friend class Object;
    friend class GameObject;
    friend class Component;
    friend class Transform;

    Scene();
    void Hook();
    void Unhook();
    void RunUpdate();
    void RunLateUpdate();
    void RunStarted(void (Component::*hook)());
    void RunEndOfFrame();

    // Lifecycle.
    void RefreshActive(GameObject* go);
    void Activate(GameObject* go);
    void Deactivate(GameObject* go);
    void ActivateComponent(Component* c);
    void DisableComponent(Component* c);
    void SetComponentEnabled(Component* c, bool enabled);
    void ComponentAttached(Component* c);
    void AddLive(Component* c);
    void RemoveLive(Component* c);
    void Compact();
    template <class Fn>
    void CallHook(Component* c, Fn fn);

    // Destruction.
    void RequestDestroy(Object* object);
    void DestroyNow(Object* object);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);

    // Hierarchy.
    std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject* go);
    void Reparent(GameObject* go, GameObject* parent);
    std::unique_ptr<GameObject> Detach(GameObject* go);
    void NotifyChildrenChanged(GameObject* parent);
    void NotifyParentChanged(GameObject* go);
    GameObject* CloneTree(const GameObject* original, GameObject* parent, CloneMap& map, bool suspended);

    template <class Fn>
    void ForEachObject(Fn fn) const;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> live_;  // enabled components in enable order; null: removed
    int liveHoles_ = 0;
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<EventHandle> hooks_;
};

template <class Fn>
void Scene::ForEachObject(Fn fn) const {
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        if (!fn(go)) return;
        for (auto it = go->children_.rbegin(); it != go->children_.rend(); ++it) stack.push_back(it->get());
    }
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject([&](GameObject* go) {
        if (!includeInactive && !go->ActiveInHierarchy()) return true;
        found = go->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject([&](GameObject* go) {
        if (includeInactive || go->ActiveInHierarchy()) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return true;
    });
    return out;
}

// Shorthands for Scene::Instance().Instantiate.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);

// Clones the component's object and yields the copy's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* component, Transform* parent = nullptr, bool worldPositionStays = false) {
    if (!component) return nullptr;
    CloneMap map;
    Scene::Instance().Instantiate(component->GetGameObject(), parent, worldPositionStays, &map);
    return map.Remap(const_cast<T*>(component));
}

}  // namespace engine
