#pragma once
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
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

    // Prompt area above the board.
    float Prompter_DianDelay = 0.25f;
    int Prompter_DefaultPlaceHolderWidth = 936;
    int Prompter_DefaultPromptWordFontSize = 69;
    float Prompter_DefaultPromptWordLineSpace = 1.2f;
    std::string Prompter_PromptWordSpace = "      ";
    float Prompter_DefaultPrompterHeight = 376;
    int Prompter_DefaultSentenceWordFontSize = 50;
    float Prompter_DefaultSentenceWordLineSpace = 1.1f;
    float Prompter_PrompterHeightForTwoLinesSentence = 295;
    float Prompter_PrompterHeightForThreeLinesSentence = 355;
    float Prompter_PrompterHeightForFourLinesSentence = 430;
    float Prompter_CoinFlyDuration = 0.6667f;
    float Prompter_CoinFlyDelayedTime = 0.06667f;
    engine::Ease Prompter_CoinFlySpeedCurve = engine::Ease::InSine;
    float Prompter_CoinFlyEndScale = 1;
    engine::Ease Prompter_CoinFlyScaleCurve = engine::Ease::InQuad;
    float Prompter_CoinFlyTrapezoidHeight = 50;
    float Prompter_CoinFlyTrapezoidUpperLengthScale = 0.5f;
    float Prompter_CoinScale = 0.85f;
    float Prompter_TravelKeyFlyEndScale = 1;
    float Prompter_TravelKeyFlyDuration = 0.6667f;
    engine::Ease Prompter_TravelKeyFlySpeedCurve = engine::Ease::InSine;
    engine::Ease Prompter_TravelKeyFlyScaleCurve = engine::Ease::InQuad;
    float Prompter_TravelKeyTrapezoidHeight = 50;
    float Prompter_TravelKeyTrapezoidUpperLengthScale = 0.5f;
    float Prompter_TravelKeyGuideScaleTime = 0.5f;
    engine::Ease Prompter_TravelKeyGuideScaleCurve = engine::Ease::OutBack;
    float Prompter_TravelKeyGuideAngle = 30;
    float Prompter_TravelKeyGuideStartScale = 3;
    float Prompter_TravelKeyGuideTime = 0.5f;
    engine::Ease Prompter_TravelKeyGuideMoveCurve = engine::Ease::InSine;
    std::vector<engine::Color32> Prompter_FoundAnswerWordEffectColor;
};

class EffectManager : public Singleton<EffectManager> {
public:
    EffectProfile& Profile() { return _effectProfile; }

private:
    EffectProfile _effectProfile;
};
