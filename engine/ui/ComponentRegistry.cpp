/*
 * Keeps two maps in step, from name to entry and from type to name, so component types can be
 * looked up either way. Registration checks both maps before it writes to either, so a rejected
 * entry changes nothing.
 */
#include "engine/ui/ComponentRegistry.h"

#include <stdexcept>

#include "engine/ui/BuiltInComponents.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

// Runs while Instance() is still initialising its static, so the built-in registration must use
// the reference passed here and not call Instance().
ComponentRegistry::ComponentRegistry() { RegisterBuiltInComponents(*this); }

void ComponentRegistry::Add(Entry entry) {
    if (auto it = byName_.find(entry.name); it != byName_.end() && it->second.type != entry.type) {
        throw std::logic_error("component type name \"" + entry.name + "\" is already registered for another type");
    }
    if (auto it = byType_.find(entry.type); it != byType_.end() && it->second != entry.name) {
        throw std::logic_error("component type \"" + entry.name + "\" is already registered as \"" + it->second + "\"");
    }
    byType_.insert_or_assign(entry.type, entry.name);
    // The key is a separate copy because the entry, with its own name, is moved in the same call.
    std::string name = entry.name;
    byName_.insert_or_assign(std::move(name), std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const std::string* ComponentRegistry::NameOf(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : &it->second;
}

}  // namespace engine
