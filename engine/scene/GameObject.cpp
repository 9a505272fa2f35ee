/*
 * Builds and tears down scene nodes and keeps their component list in step with the scene.
 * Creation goes through the Scene singleton, which is also told of each component attached and
 * each change of the active flag. Slot 0 of the component list holds the transform, so attaching
 * appends behind it and switching to a rectangle replaces that slot in place. Whatever changes the
 * list also drops the cached per-type lists, since those hold raw pointers.
 */
#include "engine/scene/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace detail {
std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // The raw mangled name stands in when demangling fails; the buffer comes from malloc, so it is
    // copied here and then freed.
    std::string result = status == 0 && out ? out : name;
    std::free(out);
    return result;
}
}  // namespace detail

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Scene::Instance().CreateGameObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return Scene::Instance().CreateGameObject(std::move(name), parent, true);
}

GameObject::~GameObject() {
    // Done before any teardown, so a Ref to this object already reads as none while children and
    // components run their destructors.
    MarkDestroyed();
    children_.clear();
    while (!components_.empty()) {  // the transform last
        // Cleared on every pass because a component's destructor may query by type and rebuild a
        // list that points at the component being removed.
        ForgetTypes();
        components_.pop_back();
    }
    ForgetTypes();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Scene::Instance().RefreshActive(this);
}

Transform* GameObject::GetTransform() const { return static_cast<Transform*>(components_.front().get()); }

RectTransform* GameObject::GetRectTransform() const { return hasRect_ ? static_cast<RectTransform*>(GetTransform()) : nullptr; }

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw std::out_of_range("child index " + std::to_string(index) + " out of range of " + name_);
    }
    return children_[static_cast<std::size_t>(index)].get();
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_) out.push_back(c.get());
    return out;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const std::string* typeName,
                              Component::CloneFn clone) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->typeName_ = typeName;
    raw->clone_ = clone;
    components_.push_back(std::move(component));
    ForgetTypes();
    SceneChanges::NoteStructure();
    Scene::Instance().ComponentAttached(raw);
    return raw;
}

RectTransform* GameObject::MakeRectTransform() {
    if (auto* existing = GetRectTransform()) return existing;
    // Code that kept the old Transform* loses it: add rectangles right after
    // creating the object.
    Transform* old = GetTransform();
    auto rect = std::make_unique<RectTransform>();
    RectTransform* raw = rect.get();
    raw->gameObject_ = this;
    raw->isTransform_ = true;
    raw->typeName_ = &detail::TypeName<RectTransform>();
    // The old placement is read out now because replacing slot 0 below frees the old transform.
    Vector3 position = old->LocalPosition();
    raw->SetLocalEulerAngles(old->LocalEulerAngles());
    raw->SetLocalScale(old->LocalScale());
    old->MarkDestroyed();
    components_.front() = std::move(rect);
    hasRect_ = true;
    ForgetTypes();
    SceneChanges::NoteStructure();
    // Set last: the rectangle stores its position relative to its anchors, which needs the owner's
    // parent rectangle. If that parent spans x 0 to 200, the default centre anchors lie at 100, so
    // a position of 130 is kept as an offset of 30.
    raw->SetLocalPosition(position);
    return raw;
}

}  // namespace engine
