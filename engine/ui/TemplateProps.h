#pragma once
#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TemplateValues.h"

namespace engine {

// A view template that cannot be built: bad JSON, an unknown component
// type or property, a value of the wrong kind, a reference to nothing.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
class TemplateBuild;

template <class T>
T* TemplateTarget(GameObject* go) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else if constexpr (std::is_base_of_v<Transform, T>) {
        return dynamic_cast<T*>(go->GetTransform());
    } else {
        return go->GetComponent<T>();
    }
}
}  // namespace detail

// The properties of one component in a view template, handed to the
// component type's reader. Every key must be read (or marked read): what is
// left over is reported as an unknown property. References name objects by
// their path from the template's root ("" is the root itself) and are
// resolved once the whole tree is built; the target is the object itself
// (GameObject), its transform, or its first component of the wanted type.
class TemplateProps {
public:
    TemplateProps(const TemplateProps&) = delete;
    TemplateProps& operator=(const TemplateProps&) = delete;

    const nlohmann::json& Json() const { return json_; }
    GameObject& GetGameObject() const { return object_; }
    bool Has(std::string_view key) const { return json_.contains(std::string(key)); }
    void MarkRead(std::string_view key) { read_.insert(std::string(key)); }

    // False (and `out` untouched) when the key is absent.
    template <class T>
    bool Read(std::string_view key, T& out) {
        const nlohmann::json* v = Take(key);
        if (!v) return false;
        try {
            ReadTemplateValue(*v, out);
        } catch (const std::exception& e) {
            Fail(PropertyLabel(key) + ": " + e.what());
        }
        return true;
    }

    // An enum by name (or by its number).
    template <class E>
    bool ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) {
        const nlohmann::json* v = Take(key);
        if (!v) return false;
        if (v->is_number_integer()) {
            out = static_cast<E>(v->get<int>());
            return true;
        }
        if (v->is_string()) {
            const std::string s = v->get<std::string>();
            for (auto& [name, value] : names) {
                if (name == s) {
                    out = value;
                    return true;
                }
            }
        }
        std::string known;
        for (auto& n : names) known += (known.empty() ? "" : ", ") + std::string(n.first);
        Fail(PropertyLabel(key) + ": expected one of " + known + ", got " + v->dump());
    }

    template <class T>
    bool Reference(std::string_view key, T*& out) {
        return ReferenceTo<T>(key, [&out](T* t) { out = t; });
    }
    template <class T>
    bool Reference(std::string_view key, Ref<T>& out) {
        return ReferenceTo<T>(key, [&out](T* t) { out = t; });
    }
    // An array of paths (null entries stay none); `out` is sized now and
    // filled after the build, so leave it alone until then.
    template <class T>
    bool References(std::string_view key, std::vector<T*>& out) {
        const nlohmann::json* v = Take(key);
        if (!v) return false;
        if (!v->is_array()) Fail(PropertyLabel(key) + ": expected an array of paths, got " + v->dump());
        out.assign(v->size(), nullptr);
        for (std::size_t i = 0; i < v->size(); ++i) {
            const auto& item = (*v)[i];
            if (item.is_null()) continue;
            if (!item.is_string()) Fail(PropertyLabel(key) + ": expected a path, got " + item.dump());
            ResolvePath<T>(item.get<std::string>(), [&out, i](T* t) { out[i] = t; },
                           std::string(key) + "[" + std::to_string(i) + "]");
        }
        return true;
    }
    // The general form, for references inside nested records: `assign` runs
    // after the build with the target (which must exist).
    template <class T>
    void ResolvePath(const std::string& path, std::function<void(T*)> assign, const std::string& what) {
        Defer(path, what, TargetName(typeid(T), detail::TypeName<T>()), [assign = std::move(assign)](GameObject* go) {
            T* t = detail::TemplateTarget<T>(go);
            if (!t) return false;
            assign(t);
            return true;
        });
    }

    // Throws a TemplateError naming the template, node and component.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    friend class detail::TemplateBuild;
    TemplateProps(const nlohmann::json& json, GameObject& object, std::string type, detail::TemplateBuild& build)
        : json_(json), object_(object), type_(std::move(type)), build_(build) {}

    template <class T>
    bool ReferenceTo(std::string_view key, std::function<void(T*)> assign) {
        const nlohmann::json* v = Take(key);
        if (!v) return false;
        if (v->is_null()) {
            assign(nullptr);
            return true;
        }
        if (!v->is_string()) Fail(PropertyLabel(key) + ": expected a path, got " + v->dump());
        ResolvePath<T>(v->get<std::string>(), std::move(assign), std::string(key));
        return true;
    }

    const nlohmann::json* Take(std::string_view key);
    // The registered name of a type, for messages; its C++ name otherwise.
    static std::string TargetName(const std::type_info& type, const std::string& cppName);
    static std::string PropertyLabel(std::string_view key) { return "property \"" + std::string(key) + "\""; }
    void Defer(const std::string& path, const std::string& what, const std::string& typeName,
               std::function<bool(GameObject*)> resolve);
    std::vector<std::string> Unread() const;

    const nlohmann::json& json_;
    GameObject& object_;
    std::string type_;
    detail::TemplateBuild& build_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace engine
