#pragma once

namespace engine {

class ComponentRegistry;

// Animator, Animation and ParticleSystem with their template readers.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
