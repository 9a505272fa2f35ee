#pragma once
#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/scene/Ref.h"

// Tween shortcuts for the game's own effect components.
class TweenTools {
public:
    // The effect's transition rate from where it is to `endValue` (clamped
    // to 0..1) over `duration`; the effect is the tween's target, so
    // Tweens::Kill(effect) stops it. `Effect` is a component with
    // TransitionRate() and SetTransitionRate(float).
    template <class Effect>
    static engine::Tween DOTransitionRate(Effect* target, float endValue, float duration) {
        engine::Ref<Effect> ref(target);
        return engine::Tweens::To([ref] { return ref ? ref->TransitionRate() : 0.0f; },
                                  [ref](float v) {
                                      if (ref) ref->SetTransitionRate(v);
                                  },
                                  std::clamp(endValue, 0.0f, 1.0f), duration)
            .SetTarget(target);
    }
};
