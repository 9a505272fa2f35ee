#pragma once
#include <string>

#include "engine/ui/ComponentRegistry.h"

// Makes a view component known to view templates under its class name, once.
template <class View>
void RegisterViewComponent(const char* name) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.NameOf<View>() == nullptr) registry.Register<View>(name);
}
