#include "game/ui/effects/EffectComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "game/services/ABTestManager.h"

void PlayPS::Start() {
    if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->Play();
}

void RotateAni::Update() {
    auto* t = GetTransform();
    auto euler = t->EulerAngles();
    euler.z -= Speed * static_cast<float>(engine::Time::DeltaTime());
    t->SetEulerAngles(euler);
}

void MaskAniTest::Awake() {
    if (!ABTestManager::Instance().isAndroid) return;
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play("ABTest17");
}

void MaskUITest::Awake() {
    if (!ABTestManager::Instance().isAndroid) return;
    if (auto* image = GetComponent<engine::Image>()) {
        auto color = image->GetColor();
        color.a = 0.6509804f;
        image->SetColor(color);
    }
}
