#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// A letter blown off the board by the fan booster: after a pause it grows,
// spins and flies off; it starts again each time it becomes active.
class FanCharAniCtrl : public engine::Component {
public:
    float StartDelay = 0.5f;
    float TargetSacle = 2.0f;
    float ScaleTime = 0.3f;
    float RotateSpeed = 3.5f;
    engine::Vector3 TargetMovePos{1421, 438, 0};
    float MoveTime = 3.5f;
    engine::AnimationCurve MoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // The angle the last play spins to, whole degrees in [-360, 360).
    int TargetAngle() const { return _targetAngle; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Kill();

    engine::Tween _scale, _rotate, _move;
    int _targetAngle = 0;
};
