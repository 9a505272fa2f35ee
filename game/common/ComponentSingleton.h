#pragma once
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ViewTemplate.h"

// A scene component with one registered instance per type (GameApp,
// UIManager). A second component of the same type destroys itself. Main
// thread only.
template <class T>
class ComponentSingleton : public engine::Component {
public:
    // The registered instance or none; never creates one.
    static T* Instance() { return instance_; }

    static T* GetOrCreateInstance(bool dontDestroyWhenLoad) {
        if (!instance_) {
            if (T* found = engine::Scene::Instance().FindObjectOfType<T>(true)) {
                found->Register();
            } else {
                auto* object = engine::GameObject::Create(engine::detail::TypeName<T>());
                T* created = object->template AddComponent<T>();  // registers itself in Awake
                if (dontDestroyWhenLoad) engine::Scene::Instance().DontDestroyOnLoad(object);
                created->DontDestroyWhenLoad = dontDestroyWhenLoad;
            }
        }
        return instance_;
    }

    static T* FindInstance() {
        if (instance_) return instance_;
        return engine::Scene::Instance().FindObjectOfType<T>(true);
    }

    // Builds the view template at `path` and yields its T, which registers
    // itself when created. Throws when the asset is missing or holds no T.
    static T* CreateInstanceFromResourcePath(const std::string& path) {
        auto handle = engine::AssetCatalog::Instance().Load<engine::TextAsset>(path);
        std::shared_ptr<engine::TextAsset> asset = handle.WaitForCompletion();
        auto error = handle.OperationException();
        handle.Release();
        if (error) std::rethrow_exception(error);
        auto view = engine::ViewTemplate::Parse(asset->Text(), asset->Name());
        engine::GameObject* object = view.Instantiate();
        T* component = object->template GetComponentInChildren<T>(true);
        if (!component) {
            engine::Object::Destroy(object);
            throw std::runtime_error(path + " holds no " + engine::detail::TypeName<T>() + ".");
        }
        return component;
    }

    // Keep the object across scene loads; set per scene object.
    bool DontDestroyWhenLoad = false;

    void Awake() override {
        if (instance_ == nullptr || instance_ == Self()) {
            Register();
            return;
        }
        engine::Debug::LogError(engine::Format("Another instance: {0}, instanceID: {1} exists, destroy self!!!",
                                               instance_->Name(), instance_->GetInstanceID()));
        engine::Object::Destroy(GetGameObject());
    }

    void OnDestroy() override {
        if (instance_ == Self()) instance_ = nullptr;
    }

protected:
    // Runs once, right after the component registered.
    virtual void OnAwake() {}

private:
    T* Self() { return static_cast<T*>(this); }

    void Register() {
        if (_isInitialized) return;
        _isInitialized = true;
        instance_ = Self();
        if (DontDestroyWhenLoad) engine::Scene::Instance().DontDestroyOnLoad(GetGameObject());
        OnAwake();
    }

    bool _isInitialized = false;
    static inline T* instance_ = nullptr;
};
