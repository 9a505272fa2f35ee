/*
 * Two scene effects: one starts its object's particle system once, the other keeps lowering the z
 * angle by Speed per second.
 */
#include "game/app/EffectComponents.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ParticleSystem.h"

void PlayPS::Start() {
    if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->Play();
}

void RotateAni::Update() {
    auto* t = GetTransform();
    auto euler = t->EulerAngles();
    euler.z -= Speed * static_cast<float>(engine::Time::DeltaTime());
    t->SetEulerAngles(euler);
}
