#pragma once

namespace engine {

class ComponentRegistry;

// The engine's template component types, registered when the registry is
// first used. Engine UI types are added here.
void RegisterBuiltInComponents(ComponentRegistry& registry);

}  // namespace engine
