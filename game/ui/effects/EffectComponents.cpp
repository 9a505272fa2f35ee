/*
 * Small components that act on their own object when it is created, starts or updates, and the
 * registration that makes them available to view templates. The two mask components share one
 * Android check.
 */
#include "game/ui/effects/EffectComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TemplateProps.h"
#include "game/common/Wired.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/shell/IExperimentFlags.h"

void PlayPS::Start() {
    if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->Play();
}

void RotateAni::Update() {
    auto* t = GetTransform();
    auto euler = t->EulerAngles();
    // Scaled by the frame time, so the turn does not depend on the frame rate: at Speed 90 a frame
    // of 0.02 seconds takes 1.8 degrees off z.
    euler.z -= Speed * static_cast<float>(engine::Time::DeltaTime());
    t->SetEulerAngles(euler);
}

namespace {

bool IsAndroid() {
    auto* flags = Wired<IExperimentFlags>::Get();
    // With no flags service wired the answer is no, and both mask components leave their object
    // unchanged.
    return flags && flags->IsAndroid();
}

}  // namespace

void MaskAniTest::Awake() {
    if (!IsAndroid()) return;
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play("ABTest17");
}

void MaskUITest::Awake() {
    if (!IsAndroid()) return;
    if (auto* image = GetComponent<engine::Image>()) {
        // The colour is read first so that only its alpha changes.
        auto color = image->GetColor();
        color.a = 0.6509804f;
        image->SetColor(color);
    }
}

void RegisterEffectComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<PlayPS>("PlayPS");
    r.Register<MaskAniTest>("MaskAniTest");
    r.Register<MaskUITest>("MaskUITest");
    // The strings are the keys looked up in the template, so renaming one here means renaming it
    // there.
    r.Register<RotateAni>("RotateAni", [](RotateAni& c, engine::TemplateProps& p) { p.Read("Speed", c.Speed); });
    r.Register<UICoinComponent>("UICoinComponent", [](UICoinComponent& c, engine::TemplateProps& p) {
        p.Read("UniqueName", c.UniqueName);
        p.Read("PlayAnimation", c.PlayAnimation);
        p.Reference("Animation", c.Animation);
        p.Read("AnimationName", c.AnimationName);
        p.Reference("CoinText", c.CoinText);
        p.Reference("CoinImageTrans", c.CoinImageTrans);
        p.Reference("ClickButton", c.ClickButton);
    });
    r.Register<UICoinEffectView>("UICoinEffectView", [](UICoinEffectView& c, engine::TemplateProps& p) {
        p.Reference("CoinTemplate", c.CoinTemplate);
    });
}
