/*
 * Waits in a detached task, by frames or by milliseconds, and then switches the target on;
 * OnDisable switches it off at once.
 */
#include "game/ui/widgets/EffectDelay.h"

#include "engine/scene/CloneMap.h"
#include "engine/tasks/Waits.h"

void EffectDelay::OnEnable() {
    if (_isAuto) StartDelay();
}

void EffectDelay::OnDisable() {
    if (TargetObject) TargetObject->SetActive(false);
}

void EffectDelay::StartDelay() { Run(engine::Ref<engine::GameObject>(TargetObject), _delayTime, _delayType).Forget(); }

// Static, with its settings passed by value, so the wait does not touch this component. A target
// destroyed during the wait is skipped.
engine::Task<> EffectDelay::Run(engine::Ref<engine::GameObject> target, int delayTime, DelayType type) {
    switch (type) {
        // Counted in frames of 30 a second while the game runs at 60.
        case DelayType::Frame30: co_await engine::DelayFrame(delayTime * 2); break;
        case DelayType::frame60: co_await engine::DelayFrame(delayTime); break;
        case DelayType::MilliSeconds: co_await engine::Delay(delayTime, engine::DelayType::DeltaTime); break;
    }
    if (target) target->SetActive(true);
}

void EffectDelay::RemapReferences(const engine::CloneMap& map) { TargetObject = map.Remap(TargetObject); }
