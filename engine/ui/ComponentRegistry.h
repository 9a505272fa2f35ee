#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/GameObject.h"

namespace engine {

class TemplateProps;

// Component types by the names view templates use ("Canvas", "Image",
// "UIHomeView" ...), each with a reader of its template properties. The
// engine's own types are registered at first use; other code registers its
// types before instantiating templates that name them.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<Component*(GameObject&)> create;
        std::function<void(Component&, TemplateProps&)> read;  // may be empty: no properties
    };

    static ComponentRegistry& Instance();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Registering a type again under its name replaces the entry; a name or a
    // type already registered for another throws std::logic_error.
    template <class T>
    void Register(std::string name, std::function<void(T&, TemplateProps&)> read = {});

    const Entry* Find(std::string_view name) const;
    // The name a type is registered under; none when it is not.
    const std::string* NameOf(std::type_index type) const;
    template <class T>
    const std::string* NameOf() const {
        return NameOf(std::type_index(typeid(T)));
    }

private:
    ComponentRegistry();
    void Add(Entry entry);

    std::map<std::string, Entry, std::less<>> byName_;
    std::unordered_map<std::type_index, std::string> byType_;
};

template <class T>
void ComponentRegistry::Register(std::string name, std::function<void(T&, TemplateProps&)> read) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                  "template components are default-constructible components");
    Entry entry{std::move(name), std::type_index(typeid(T)),
                [](GameObject& go) -> Component* { return go.AddComponent<T>(); },
                {}};
    if (read) {
        entry.read = [read = std::move(read)](Component& c, TemplateProps& props) { read(static_cast<T&>(c), props); };
    }
    Add(std::move(entry));
}

}  // namespace engine
