#pragma once
#include "game/app/Singleton.h"

// Animation timings that level play reads; the full profile and its
// resource come with the effect manager itself.
struct EffectProfile {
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
