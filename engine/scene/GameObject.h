#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

namespace detail {
// A component type whose object needs a rectangle transform declares
// `static constexpr bool kRequiresRectTransform = true`.
template <class T>
concept RequiresRectTransform = requires { requires T::kRequiresRectTransform; };

template <class T>
constexpr bool IsCloneable() {
    if constexpr (requires { T::kCloneable; }) {
        return T::kCloneable && std::is_copy_constructible_v<T>;
    } else {
        return std::is_copy_constructible_v<T>;
    }
}

std::string Demangle(const char* name);

template <class T>
const std::string& TypeName() {
    static const std::string name = Demangle(typeid(T).name());
    return name;
}
}  // namespace detail

// A node of the scene: a name, an active flag, one transform, components,
// and children in sibling order. The scene owns it; hold a raw pointer while
// the object surely lives, a Ref<GameObject> when it may be destroyed.
class GameObject final : public Object {
public:
    // A new object at the end of the scene's roots or of `parent`'s children.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a rectangle transform (UI objects).
    static GameObject* CreateUI(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Survives Scene::Load (see Scene::DontDestroyOnLoad).
    bool IsPersistent() const { return persistent_; }

    Transform* GetTransform() const;
    RectTransform* GetRectTransform() const;
    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;  // throws std::out_of_range

    // Adds a component. Transform yields the existing transform; adding a
    // RectTransform turns the transform into one (keeping the hierarchy).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first from this object, children in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    std::vector<Component*> Components() const;
    // Allocation-free walk over the components; 0 is the transform.
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* ComponentAt(int index) const { return components_[static_cast<std::size_t>(index)].get(); }

    // The components that are a T, in order, without a cast on each call:
    // the list is made at the first call and kept until a component is
    // added or removed. The view is good until then.
    struct TypedItem {
        void* item;            // a T*
        Component* component;  // the same object
    };
    template <class T>
    class TypedView {
    public:
        TypedView(const TypedItem* items, std::size_t size) : items_(items), size_(size) {}
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        T* operator[](std::size_t i) const { return static_cast<T*>(items_[i].item); }
        T* front() const { return size_ ? (*this)[0] : nullptr; }
        // The i-th as a component (T may be an interface).
        Component* ComponentAt(std::size_t i) const { return items_[i].component; }

    private:
        const TypedItem* items_;
        std::size_t size_;
    };
    template <class T>
    TypedView<T> ComponentsOfType() const;

private:
    friend class Scene;
    friend class Transform;
    explicit GameObject(std::string name) : name_(std::move(name)) {}
    Component* Attach(std::unique_ptr<Component> component, const std::string* typeName,
                      Component::CloneFn clone);
    RectTransform* MakeRectTransform();
    template <class T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& out, bool firstOnly) const;
    void ForgetTypes() { types_.clear(); }

    struct TypedList {
        const std::type_info* type;
        std::vector<TypedItem> items;
    };

    std::string name_;
    mutable std::vector<TypedList> types_;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;  // freed before the components
    bool hasRect_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool destroyQueued_ = false;
    bool destroying_ = false;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    if constexpr (std::is_same_v<T, Transform>) {
        return GetTransform();
    } else if constexpr (std::is_same_v<T, RectTransform>) {
        return MakeRectTransform();
    } else {
        static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
        if constexpr (detail::RequiresRectTransform<T>) MakeRectTransform();
        Component::CloneFn clone = nullptr;
        if constexpr (detail::IsCloneable<T>()) {
            clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), &detail::TypeName<T>(), clone);
        return raw;
    }
}

template <class T>
GameObject::TypedView<T> GameObject::ComponentsOfType() const {
    // One executable: a type has one type_info, so its address names it.
    const std::type_info* type = &typeid(T);
    for (const TypedList& list : types_) {
        if (list.type == type) return {list.items.data(), list.items.size()};
    }
    TypedList list{type, {}};
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) list.items.push_back({static_cast<void*>(t), c.get()});
    }
    types_.push_back(std::move(list));
    return {types_.back().items.data(), types_.back().items.size()};
}

template <class T>
T* GameObject::GetComponent() const {
    return ComponentsOfType<T>().front();
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    const TypedView<T> view = ComponentsOfType<T>();
    std::vector<T*> out;
    out.reserve(view.size());
    for (std::size_t i = 0; i < view.size(); ++i) out.push_back(view[i]);
    return out;
}

template <class T>
void GameObject::CollectInChildren(bool includeInactive, std::vector<T*>& out, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    const TypedView<T> view = ComponentsOfType<T>();
    for (std::size_t i = 0; i < view.size(); ++i) {
        out.push_back(view[i]);
        if (firstOnly) return;
    }
    for (auto& child : children_) {
        child->CollectInChildren(includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(includeInactive, out, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

// Component forwarders.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
