#pragma once
#include "engine/anim/Ease.h"
#include "game/app/Singleton.h"

// Animation timings that level play reads; the full profile and its
// resource come with the effect manager itself.
struct EffectProfile {
    float DrawLine_FinishTimeThreshold = 0.1f;
    float DrawLine_HotpotScale = 0.9f;
    float TransmissionTime = 2.1f;

    // The board's half-turn and its level-complete animations.
    float BoardRotate_ScaleDownValue = 0.8f;
    float BoardRotate_ScaleDownTime = 0.2333f;
    engine::Ease BoardRotate_ScaleDownCurve = engine::Ease::OutSine;
    float BoardRotate_RotateTime = 0.5f;
    engine::Ease BoardRotate_RotateCurve = engine::Ease::InOutSine;
    float BoardRotate_ScaleUpTime = 0.2333f;
    engine::Ease BoardRotate_ScaleUpCurve = engine::Ease::InOutSine;
    float BoardRotate_ScaleUpValue = 1.03f;
    float BoardRotate_ScaleToNormalTime = 0.1667f;
    engine::Ease BoardRotate_ScaleToNormalCurve = engine::Ease::InOutSine;
    float GameSuccess_WordLineShortenTime = 0.5f;
    float GameSuccess_LinePanelAlphaDelay = 0.5f;
    engine::Ease GameSuccess_LinePanelAlphaEase = engine::Ease::OutSine;
    float GameSuccess_LinePanelMinAlpha = 0.2f;
    float GameSuccess_LinePanelRotateDuration = 0.5f;
    engine::Ease GameSuccess_LinePanelRotateEase = engine::Ease::InSine;
    float GameSuccess_LinePanelMinScale = 0.0f;
    engine::Ease GameSuccess_LinePanelScaleEase = engine::Ease::InSine;
};

class EffectManager : public Singleton<EffectManager> {
public:
    EffectProfile& Profile() { return _effectProfile; }

private:
    EffectProfile _effectProfile;
};
