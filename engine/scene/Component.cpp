/*
 * Answers for a component through the game object it is attached to; until then the transform
 * lookups return null, the name is empty and it never counts as active.
 */
#include "engine/scene/Component.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

namespace engine {

// The fields not listed take their defaults, so a copy starts unattached and with no hooks run.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

RectTransform* Component::GetRectTransform() const {
    return gameObject_ ? gameObject_->GetRectTransform() : nullptr;
}

const std::string& Component::Name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->Name() : none;
}

const std::string& Component::TypeName() const {
    static const std::string none;
    return typeName_ ? *typeName_ : none;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || isTransform_) return;
    if (!gameObject_) {
        enabled_ = enabled;
        return;
    }
    // Once attached, the change is handed to the scene instead of being written to the flag here.
    Scene::Instance().SetComponentEnabled(this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

}  // namespace engine
