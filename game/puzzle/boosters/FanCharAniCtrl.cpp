/*
 * Runs three tweens side by side on the letter's transform, for scale, rotation and position.
 * OnEnable resets the transform and starts them after the same delay, and OnDisable stops them.
 * With the default values the growth ends 0.8 seconds after enabling, the spin and flight after 4.
 */
#include "game/puzzle/boosters/FanCharAniCtrl.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

void FanCharAniCtrl::OnEnable() {
    Kill();
    auto* t = GetTransform();
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalEulerAngles({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    _targetAngle = engine::Random::Range(-360, 360);

    _scale = engine::Tweens::To([t] { return t->LocalScale(); }, [t](engine::Vector3 v) { t->SetLocalScale(v); },
                                engine::Vector3{TargetSacle, TargetSacle, TargetSacle}, ScaleTime)
                 .SetDelay(StartDelay)
                 .SetTarget(this);
    // RotateSpeed is passed as the duration in seconds, so a larger value spins more slowly.
    _rotate = engine::Tweens::To([t] { return t->LocalEulerAngles().z; },
                                 [t](float z) { t->SetLocalEulerAngles({0, 0, z}); }, static_cast<float>(_targetAngle), RotateSpeed)
                  .SetDelay(StartDelay)
                  .SetTarget(this);
    _move = engine::Tweens::To([t] { return t->LocalPosition(); }, [t](engine::Vector3 p) { t->SetLocalPosition(p); },
                               TargetMovePos, MoveTime)
                .SetDelay(StartDelay)
                .SetEase(MoveCurve)
                .SetTarget(this);
}

void FanCharAniCtrl::OnDisable() { Kill(); }

void FanCharAniCtrl::Kill() {
    for (auto* tween : {&_scale, &_rotate, &_move}) {
        // Clearing each handle after the kill makes a second call harmless, as when OnDisable is
        // followed by OnEnable.
        if (tween->IsActive()) tween->Kill();
        *tween = {};
    }
}
