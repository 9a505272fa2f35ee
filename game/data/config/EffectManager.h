/*
 * Holds the tuning values of the game's animations and music, with a working default in the code
 * for each number and easing. EffectManager owns one EffectProfile; its Init lays a JSON asset
 * over the defaults through EffectProfile::Override, and other code reads the result through
 * Profile(). Call Init before reading values that the asset may change, since until then Profile()
 * answers with the defaults alone. The JSON keys are the member names, so these names are part of
 * the asset's format.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "game/common/Singleton.h"

// One celebration banner of the board.
struct CelebrationConfig {
    // Kept as text, so the JSON has to quote it: "201" is accepted, while a bare 201 is rejected
    // as the wrong kind.
    std::string StringTableId;
    engine::Color LeftColor;
    engine::Color RightColor;
    engine::Color ShadowColor;
};

// Animation timings, sizes, easings and music volumes that the level and
// screen animations read. Times in seconds, sizes in canvas units.
struct EffectProfile {
    // The initialisers below are the fallback profile that Init returns to when the asset fails,
    // so each must be usable by itself. A member's type also decides which JSON value it accepts,
    // so changing a type changes the asset's format.
    float Prompter_DianDelay = 0.25f;
    int Prompter_DefaultPlaceHolderWidth = 936;
    int Prompter_DefaultPromptWordFontSize = 69;
    float Prompter_DefaultPromptWordLineSpace = 1.2f;
    // A run of six spaces, not a length in canvas units, so an override must be a JSON string.
    std::string Prompter_PromptWordSpace = "      ";
    float Prompter_DefaultPrompterHeight = 376;
    int Prompter_DefaultSentenceWordFontSize = 50;
    float Prompter_DefaultSentenceWordLineSpace = 1.1f;
    float Prompter_PrompterHeightForTwoLinesSentence = 295;
    float Prompter_PrompterHeightForThreeLinesSentence = 355;
    float Prompter_PrompterHeightForFourLinesSentence = 430;
    float Prompter_CoinFlyDuration = 0.6667f;
    float Prompter_CoinFlyDelayedTime = 0.06667f;
    // Easings are set in JSON by name, as a string that engine::ParseEase knows.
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
    // Empty unless the asset sets it, so readers must cope with no colours. The JSON is a list of
    // colours, so even a single one is nested: [[1, 0, 0]].
    std::vector<engine::Color32> Prompter_FoundAnswerWordEffectColor;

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

    float WordFly_TextFlyDuration = 0.6f;
    engine::Ease WordFly_TextFlySpeedCurve = engine::Ease::InQuad;
    float WordFly_TextFlyEndScale = 0.8f;
    engine::Ease WordFly_TextFlyScaleCurve = engine::Ease::InCubic;

    float GameSuccess_DelayTimeBeforeTransition = 0;
    float GameSuccess_WordLineShortenTime = 0.5f;
    // A whole number, unlike the distances and sizes held as float; a fraction in the JSON is
    // dropped.
    int GameSuccess_GlowFlyBaseDistance = 100;
    float GameSuccess_GlowFlyDelayTime = 0.5f;
    float GameSuccess_GlowFlyDuration = 0.2f;
    float GameSuccess_GlowFlyMaxDuration = 1;
    float GameSuccess_GlowFlyFloating = 0.2f;
    engine::Ease GameSuccess_GlowFlySpeedEase = engine::Ease::InSine;
    float GameSuccess_GlowFlyRhomboidHeightRatio = 1;
    float GameSuccess_GlowFlyRhomboidDegree = 50;
    // Separate from GameSuccess_DelayTimeBeforeTransition: overriding that one leaves this at 0.
    float GameSuccess_DailyDelayTimeBeforeTransition = 0;
    float GameSuccess_LinePanelAlphaDelay = 0.5f;
    engine::Ease GameSuccess_LinePanelAlphaEase = engine::Ease::OutSine;
    float GameSuccess_LinePanelMinAlpha = 0.2f;
    float GameSuccess_LinePanelRotateDuration = 0.5f;
    engine::Ease GameSuccess_LinePanelRotateEase = engine::Ease::InSine;
    float GameSuccess_LinePanelMinScale = 0;
    engine::Ease GameSuccess_LinePanelScaleEase = engine::Ease::InSine;

    float CoinReward_FlyDuration = 5;
    engine::Ease CoinReward_FlySpeedCurve = engine::Ease::InSine;
    float CoinReward_FlyInterval = 0.2f;
    engine::Ease CoinReward_FlyScaleCurve = engine::Ease::InSine;
    float CoinReward_TrapezoidHeight = 50;
    float CoinReward_TrapezoidTrapezoidUpperLengthScale = 0.5f;

    float Settle_AircraftFlyTime = 0.6f;
    engine::Ease Settle_AircraftFlyCurve = engine::Ease::OutSine;
    float Settle_BadgeProgress = 1;
    engine::Ease Settle_BadgeProgressCurve = engine::Ease::OutSine;
    float Settle_BadgeActivateTime = 0.7f;

    // Spaces as text, like Prompter_PromptWordSpace, but set independently of it.
    std::string BonusWord_WordSpace = "      ";
    float BonusWord_CloseWindowDelay = 0.5f;

    float Music_MainBackgroundMusicVolume = 0.3f;
    float Music_MainBackgroundMusicFadeInDuration = 0.3f;
    // Equal to the full volume by default, so a fade-in between the two changes nothing until the
    // asset lowers this value or raises the volume.
    float Music_MainBackgroundMusicFadeInStartVolume = 0.3f;
    engine::Ease Music_MainBackgroundMusicFadeInCurve = engine::Ease::InSine;
    float Music_MainBackgroundMusicFadeOutDuration = 0.3f;
    engine::Ease Music_MainBackgroundMusicFadeOutCurve = engine::Ease::InSine;
    // The level music has its own full set of values; overriding the main music's does not carry
    // over.
    float Music_LevelBackgroundMusicVolume = 0.3f;
    float Music_LevelBackgroundMusicFadeInStartVolume = 0.3f;
    float Music_LevelBackgroundMusicFadeInDuration = 0.3f;
    engine::Ease Music_LevelBackgroundMusicFadeInCurve = engine::Ease::InSine;
    float Music_LevelBackgroundMusicFadeOutDuration = 0.3f;
    engine::Ease Music_LevelBackgroundMusicFadeOutCurve = engine::Ease::InSine;
    // A factor and not a volume, so unlike the volumes above it may exceed 1.
    float Music_AndroidVolumeFactor = 1.2f;

    float DrawLine_FinishTimeThreshold = 0.1f;
    float DrawLine_HotpotScale = 0.9f;

    float TpFeedback_StayTime = 1;
    float TpFeedback_FlyDuration = 2.5f;
    float TpFeedback_ScoreChangeDelay = 0.3f;
    engine::Ease TpFeedback_FlySpeedCurve = engine::Ease::InSine;
    float TpFeedback_FlyInterval = 0.2f;
    float TpFeedback_TrapezoidHeight = 50;
    float TpFeedback_TrapezoidTrapezoidUpperLengthScale = 0.5f;

    // Empty by default, like the colour list above. An override supplies the whole list, and each
    // entry must give all four fields of CelebrationConfig.
    std::vector<CelebrationConfig> BoardCelebrationConfigs;
    float TransmissionTime = 2.1f;

    // The fields that `json` (a JSON object) sets override these values; an
    // unknown field or a value of the wrong kind throws std::runtime_error.
    void Override(const std::string& json, const std::string& source);
};

class EffectManager : public Singleton<EffectManager> {
public:
    // Used both as the asset's key in the catalog and as the label in Override's error messages.
    static constexpr const char* ProfileName = "EffectProfile";

    // Loads the built-in profile; a missing or bad resource is logged and
    // the defaults stay.
    void Init() override;
    // The reference is mutable and refers to the manager's own copy, so a change made through it
    // is seen by every reader and lasts until Init runs again.
    EffectProfile& Profile() { return _effectProfile; }

private:
    EffectProfile _effectProfile;
};
