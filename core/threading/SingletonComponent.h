#pragma once
#include <string>

#include "core/runtime/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace Plinthar::GameServices {

// A scene component of which one lives at a time: found in the scene or made
// on first use on an object of its own that survives scene loads. A second
// one destroys its own object as soon as it wakes. Main thread only.
template <typename T>
class SingletonComponent : public engine::Component {
public:
    static constexpr bool kCloneable = false;

    static T* Instance() {
        if (auto* live = instance_.Get()) return live;
        if (auto* found = engine::Scene::Instance().FindObjectOfType<T>(true)) {
            instance_ = found;
            return found;
        }
        // The engine has no hidden or unsaved objects; the object is only
        // kept across loads.
        engine::GameObject* object = engine::GameObject::Create(GameServices::TypeName<T>());
        engine::Scene::Instance().DontDestroyOnLoad(object);
        T* made = object->template AddComponent<T>();
        instance_ = made;
        object->SetName(made->ObjectName());
        return made;
    }
    static bool Exists() { return instance_.Get() != nullptr; }
    static void DestroySingleton() {
        if (auto* live = instance_.Get()) engine::Object::DestroyImmediate(live->GetGameObject());
        instance_.Reset();
    }

protected:
    // The name of the singleton's own object.
    virtual std::string ObjectName() const { return GameServices::TypeName<T>(); }

    void Awake() override {
        auto* live = instance_.Get();
        if (live && live != static_cast<T*>(this)) {
            engine::Object::DestroyImmediate(GetGameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        OnSingletonAwake();
    }
    // Awake of the one instance that stays.
    virtual void OnSingletonAwake() {}

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Plinthar::GameServices
