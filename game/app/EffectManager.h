#pragma once
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "game/app/Singleton.h"

// Animation timings that level play and the coin flight read; the full
// profile and its resource come with the effect manager itself.
struct EffectProfile {
    std::vector<engine::Color32> Prompter_FoundAnswerWordEffectColor;
    float CoinReward_FlyDuration = 5.0f;
    engine::Ease CoinReward_FlySpeedCurve = engine::Ease::InSine;
    float CoinReward_FlyInterval = 0.2f;
    engine::Ease CoinReward_FlyScaleCurve = engine::Ease::InSine;
    float CoinReward_TrapezoidHeight = 50.0f;
    float CoinReward_TrapezoidTrapezoidUpperLengthScale = 0.5f;
    float DrawLine_FinishTimeThreshold = 0.1f;
    float DrawLine_HotpotScale = 0.9f;
    float TransmissionTime = 2.1f;
};

class EffectManager : public Singleton<EffectManager> {
public:
    EffectProfile& Profile() { return _effectProfile; }

private:
    EffectProfile _effectProfile;
};
