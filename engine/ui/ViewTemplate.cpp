/*
 * Turns a JSON tree into scene objects. ViewTemplate keeps the parsed tree, and each Instantiate
 * call makes a fresh TemplateBuild, which creates the nodes depth first and lets the registry's
 * readers fill the components through TemplateProps. References between objects cannot be resolved
 * while the tree is still growing, so TemplateProps::Defer queues them in the build and they are
 * looked up once every node exists. The root stays inactive until then. Errors go through Fail,
 * which adds the template name and the node's path.
 */
#include "engine/ui/ViewTemplate.h"

#include <algorithm>

#include "engine/core/JsonParse.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace detail {

// One instantiation: builds the objects, then resolves the references.
class TemplateBuild {
public:
    explicit TemplateBuild(std::string templateName) : templateName_(std::move(templateName)) {}

    // Works in three steps: build the tree under an inactive root, resolve the queued references,
    // then give the root the active state its JSON asked for. Activation must stay last, since it
    // is what lets hooks run, and they may use any reference.
    GameObject* Run(const nlohmann::json& tree, Transform* parent) {
        try {
            bool active = true;
            BuildNode(tree, parent, false, "", &active);
            ResolveReferences(root_.Get());
            root_->SetActive(active);
        } catch (...) {
            // Nothing was awoken yet: the half-built tree goes without hooks.
            if (root_) Object::DestroyImmediate(root_.Get());
            throw;
        }
        return root_.Get();
    }

    // Names from the template's root down to `go`.
    std::string NodePath(const GameObject* go) const {
        std::string path;
        // Climbs from the object and puts each name in front: "Label", then "Panel/Label", then
        // "Root/Panel/Label".
        for (const GameObject* o = go; o; o = o->Parent()) {
            path = path.empty() ? o->Name() : o->Name() + "/" + path;
            // Stops at the template's root, so scene objects above the `parent` given by the
            // caller do not show up in error paths.
            if (o == root_.Get()) break;
        }
        return path;
    }

    // Composes messages such as: view template "Shop": node "Root/Panel": unknown key "foo". An
    // unnamed template is announced without the quoted part.
    [[noreturn]] void Fail(const std::string& nodePath, const std::string& message) const {
        std::string where = templateName_.empty() ? "view template" : "view template \"" + templateName_ + "\"";
        throw TemplateError(where + ": node \"" + nodePath + "\": " + message);
    }

    // A reference met while reading a component, kept until the tree is complete. The path and
    // labels are stored as text so that a failure can still be reported against the node and
    // property that asked for it.
    struct Deferred {
        std::string nodePath;
        std::string component;
        std::string what;
        std::string typeName;
        std::string path;
        // Receives the object found at `path`; returning false means that the object lacks the
        // wanted component.
        std::function<bool(GameObject*)> resolve;
    };
    std::vector<Deferred> deferred;

private:
    // `rootActive` is set for the root, which is built inactive so that no
    // hook runs before the tree is complete.
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, bool parentIsRect,
                          const std::string& parentPath, bool* rootActive) {
        static const char* const keys[] = {"name", "active", "rect", "transform", "components", "children"};
        std::string name = "GameObject";
        if (node.is_object()) {
            // The name is read before anything else is checked because later errors need it for
            // their path. A bad name is reported against the parent's path, as the node has no
            // usable name of its own.
            if (auto it = node.find("name"); it != node.end()) {
                if (!it->is_string()) Fail(parentPath, "a node name must be a string, got " + it->dump());
                name = it->get<std::string>();
            }
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (!node.is_object()) Fail(path, "a node must be a JSON object, got " + node.dump());
        // Unknown keys are errors, so a misspelt "childen" is reported instead of silently
        // dropping a subtree.
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (std::find(std::begin(keys), std::end(keys), it.key()) == std::end(keys)) {
                Fail(path, "unknown key \"" + it.key() + "\"");
            }
        }
        bool active = true;
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) Fail(path, "\"active\" must be true or false, got " + it->dump());
            active = it->get<bool>();
        }
        if (node.contains("rect") && node.contains("transform")) {
            Fail(path, "a node has either \"rect\" or \"transform\", not both");
        }
        // Below a rectangle, objects are rectangles unless they say otherwise.
        bool rect = node.contains("rect") || (parentIsRect && !node.contains("transform"));
        // Created only after the node's own keys have passed, so a node rejected above leaves no
        // object.
        GameObject* go = Scene::Instance().CreateGameObject(name, parent, rect);
        if (rootActive) {
            // Recorded straight after creation: from here on, Run can destroy the partial tree if
            // anything below throws, and NodePath knows where to stop.
            root_ = go;
            *rootActive = active;
            go->SetActive(false);
        } else {
            // Other nodes take their own state at once; the inactive root above them still holds
            // back their hooks.
            go->SetActive(active);
        }
        try {
            if (auto it = node.find("rect"); it != node.end()) ReadRect(*it, *go->GetRectTransform(), path);
            if (auto it = node.find("transform"); it != node.end()) ReadTransform(*it, *go->GetTransform(), path);
        } catch (const TemplateError&) {
            // An error raised by Fail already names the node and passes through unchanged; other
            // exceptions get the path added below.
            throw;
        } catch (const std::exception& e) {
            Fail(path, e.what());
        }
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) Fail(path, "\"components\" must be an array");
            // Components come before children, in the order listed, so a node is fully equipped
            // before anything is built beneath it.
            for (const auto& c : *it) BuildComponent(c, *go, path);
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) Fail(path, "\"children\" must be an array");
            // Passes this node's `rect` down as the default for the child. The null last argument
            // marks the child as not being the root.
            for (const auto& child : *it) BuildNode(child, go->GetTransform(), rect, path, nullptr);
        }
        return go;
    }

    // Creates the component by its registered type name, lets that type's reader take its
    // properties, then rejects any key that nobody read.
    void BuildComponent(const nlohmann::json& c, GameObject& go, const std::string& path) {
        if (!c.is_object()) Fail(path, "a component must be a JSON object, got " + c.dump());
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) Fail(path, "a component needs a \"type\" string");
        const std::string typeName = type->get<std::string>();
        const auto* entry = ComponentRegistry::Instance().Find(typeName);
        if (!entry) Fail(path, "unknown component type \"" + typeName + "\"");
        bool enabled = true;
        if (auto it = c.find("enabled"); it != c.end()) {
            if (!it->is_boolean()) Fail(path, typeName + ": \"enabled\" must be true or false");
            enabled = it->get<bool>();
        }
        Component* component = entry->create(go);
        component->SetEnabled(enabled);
        TemplateProps props(c, go, typeName, *this);
        // These two keys are handled here and not by the reader; without the marks they would be
        // reported as unknown properties below.
        props.MarkRead("type");
        props.MarkRead("enabled");
        try {
            // A type may have no reader; then any key besides "type" and "enabled" counts as
            // unknown.
            if (entry->read) entry->read(*component, props);
        } catch (const TemplateError&) {
            throw;
        } catch (const std::exception& e) {
            Fail(path, typeName + ": " + e.what());
        }
        // Fail throws, so only the first leftover key is reported.
        for (const auto& key : props.Unread()) Fail(path, typeName + ": unknown property \"" + key + "\"");
    }

    // Accepts three forms: 2 gives (2, 2, 2), [2, 3] gives (2, 3, 1), and anything else is read as
    // a Vector3.
    static void ReadScale(const nlohmann::json& j, Transform& t) {
        if (j.is_number()) {
            float s = static_cast<float>(j.get<double>());
            t.SetLocalScale({s, s, s});
            return;
        }
        Vector3 s{1, 1, 1};
        if (j.is_array() && j.size() == 2) {
            Vector2 v;
            ReadTemplateValue(j, v);
            s = {v.x, v.y, 1};
        } else {
            ReadTemplateValue(j, s);
        }
        t.SetLocalScale(s);
    }

    // A single number turns about z, within the plane of the UI: 90 gives (0, 0, 90). Otherwise
    // all three Euler angles are read.
    static void ReadRotation(const nlohmann::json& j, Transform& t) {
        if (j.is_number()) {
            t.SetLocalEulerAngles({0, 0, static_cast<float>(j.get<double>())});
            return;
        }
        Vector3 e;
        ReadTemplateValue(j, e);
        t.SetLocalEulerAngles(e);
    }

    // Applies the keys in the fixed order of the code, whatever their order in the JSON, because
    // later setters build on the values set by earlier ones.
    void ReadRect(const nlohmann::json& j, RectTransform& r, const std::string& path) {
        if (!j.is_object()) Fail(path, "\"rect\" must be an object");
        static const char* const keys[] = {"anchorMin", "anchorMax", "pivot",     "pos",   "size",
                                           "offsetMin", "offsetMax", "scale", "rotation"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(std::begin(keys), std::end(keys), it.key()) == std::end(keys)) {
                Fail(path, "unknown rect key \"" + it.key() + "\"");
            }
        }
        // Calls the given setter only when the key is present, so an absent key leaves the value
        // the object was created with.
        auto vec2 = [&](const char* key, void (RectTransform::*set)(Vector2)) {
            if (auto it = j.find(key); it != j.end()) {
                Vector2 v;
                ReadTemplateValue(*it, v);
                (r.*set)(v);
            }
        };
        vec2("anchorMin", &RectTransform::SetAnchorMin);
        vec2("anchorMax", &RectTransform::SetAnchorMax);
        vec2("pivot", &RectTransform::SetPivot);
        vec2("size", &RectTransform::SetSizeDelta);
        if (auto it = j.find("pos"); it != j.end()) {
            Vector3 p;
            ReadTemplateValue(*it, p);
            r.SetAnchoredPosition(p.XY());
            // x and y are read back after SetAnchoredPosition, so this changes only the depth and
            // keeps the placement just set.
            r.SetLocalPosition({r.LocalPosition().x, r.LocalPosition().y, p.z});
        }
        // Offsets last: they adjust what anchors, size and position gave.
        vec2("offsetMin", &RectTransform::SetOffsetMin);
        vec2("offsetMax", &RectTransform::SetOffsetMax);
        if (auto it = j.find("scale"); it != j.end()) ReadScale(*it, r);
        if (auto it = j.find("rotation"); it != j.end()) ReadRotation(*it, r);
    }

    // The plain counterpart of ReadRect: position, scale and rotation only, each optional, and any
    // other key is an error.
    void ReadTransform(const nlohmann::json& j, Transform& t, const std::string& path) {
        if (!j.is_object()) Fail(path, "\"transform\" must be an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto& k = it.key();
            if (k != "position" && k != "scale" && k != "rotation") Fail(path, "unknown transform key \"" + k + "\"");
        }
        if (auto it = j.find("position"); it != j.end()) {
            Vector3 p;
            ReadTemplateValue(*it, p);
            t.SetLocalPosition(p);
        }
        if (auto it = j.find("scale"); it != j.end()) ReadScale(*it, t);
        if (auto it = j.find("rotation"); it != j.end()) ReadRotation(*it, t);
    }

    void ResolveReferences(GameObject* root) {
        for (const auto& d : deferred) {
            // Paths are looked up from the template's root, not from the node that holds the
            // reference.
            Transform* t = root->GetTransform()->Find(d.path);
            std::string label = d.component + "." + d.what;
            if (!t) Fail(d.nodePath, label + ": no object at \"" + d.path + "\"");
            // The call both assigns the reference and reports whether it could. The label reads
            // like "UIToast.TipText".
            if (!d.resolve(t->GetGameObject())) Fail(d.nodePath, label + ": no " + d.typeName + " on \"" + d.path + "\"");
        }
    }

    std::string templateName_;
    Ref<GameObject> root_;
};

}  // namespace detail

// TemplateProps members that need the build.

const nlohmann::json* TemplateProps::Take(std::string_view key) {
    auto it = json_.find(std::string(key));
    // An absent key yields null and is not marked, leaving the caller's default in place.
    if (it == json_.end()) return nullptr;
    read_.insert(std::string(key));
    // Points into the JSON being read, so it is valid only as long as that tree is.
    return &*it;
}

// Prefers the name templates use for the type, so errors speak the template's language; an
// unregistered type falls back to the C++ name.
std::string TemplateProps::TargetName(const std::type_info& type, const std::string& cppName) {
    const std::string* name = ComponentRegistry::Instance().NameOf(std::type_index(type));
    return name ? *name : cppName;
}

void TemplateProps::Fail(const std::string& message) const {
    build_.Fail(build_.NodePath(&object_), type_ + ": " + message);
}

void TemplateProps::Defer(const std::string& path, const std::string& what, const std::string& typeName,
                          std::function<bool(GameObject*)> resolve) {
    // The node path is worked out now, while object_ is at hand, and resolving waits for
    // ResolveReferences.
    build_.deferred.push_back({build_.NodePath(&object_), type_, what, typeName, path, std::move(resolve)});
}

std::vector<std::string> TemplateProps::Unread() const {
    std::vector<std::string> out;
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        // Compares the keys present with those taken or marked; BuildComponent calls this after
        // the reader has finished.
        if (!read_.contains(it.key())) out.push_back(it.key());
    }
    return out;
}

ViewTemplate::ViewTemplate(nlohmann::json tree, std::string name) : tree_(std::move(tree)), name_(std::move(name)) {}

// Both kinds of parser failure become a TemplateError, so callers have one type to catch. Only the
// syntax is checked here; wrong keys or types surface when the tree is instantiated.
ViewTemplate ViewTemplate::Parse(std::string_view text, std::string name) {
    nlohmann::json tree;
    try {
        tree = ParseJson(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw TemplateError("view template \"" + name + "\" is not valid JSON: " + e.what());
    } catch (const JsonError& e) {
        throw TemplateError("view template \"" + name + "\": " + e.what());
    }
    return ViewTemplate(std::move(tree), std::move(name));
}

bool ViewTemplate::RootHasComponent(std::string_view typeName) const {
    // On a JSON value that is not an object, find returns end, so it may come before the type
    // check.
    auto it = tree_.find("components");
    if (!tree_.is_object() || it == tree_.end() || !it->is_array()) return false;
    for (const auto& c : *it) {
        // Malformed entries are skipped, since this is only a query; Instantiate reports them as
        // errors.
        if (!c.is_object()) continue;
        auto type = c.find("type");
        if (type != c.end() && type->is_string() && type->get<std::string>() == typeName) return true;
    }
    return false;
}

GameObject* ViewTemplate::Instantiate(Transform* parent) const {
    // A new build for each call keeps the root and the queued references of one instance apart
    // from those of the next.
    detail::TemplateBuild build(name_);
    return build.Run(tree_, parent);
}

GameObject* Instantiate(const nlohmann::json& tree, Transform* parent) {
    detail::TemplateBuild build("");
    return build.Run(tree, parent);
}

}  // namespace engine
