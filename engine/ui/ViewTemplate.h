#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProps.h"

namespace engine {

// A view template: a JSON tree of objects and components (the format is
// described in assets/UI/README.md), parsed once and instantiated any number
// of times.
class ViewTemplate {
public:
    explicit ViewTemplate(nlohmann::json tree, std::string name = {});
    // Throws TemplateError when the text is not JSON.
    static ViewTemplate Parse(std::string_view text, std::string name = {});

    const std::string& Name() const { return name_; }
    const nlohmann::json& Tree() const { return tree_; }

    // Whether the root node lists a component of that type name (the exact
    // registered name; base classes do not count).
    bool RootHasComponent(std::string_view typeName) const;
    template <class T>
    bool RootHasComponent() const {
        const std::string* name = ComponentRegistry::Instance().NameOf<T>();
        return name && RootHasComponent(*name);
    }

    // Builds the objects under `parent` in local placement. The hooks run
    // once the whole tree is built and its references resolved; on any error
    // nothing is left behind and a TemplateError says where.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    nlohmann::json tree_;
    std::string name_;
};

// Builds a template tree that has no asset of its own.
GameObject* Instantiate(const nlohmann::json& tree, Transform* parent = nullptr);

}  // namespace engine
