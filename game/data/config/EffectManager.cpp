/*
 * Fills the animation profile from a JSON text asset, on top of defaults built into the struct.
 * Init resets the profile, loads the asset and passes its text to Override, which looks up each
 * JSON key in the Setters table; the setter found there converts the value with the Read overload
 * that fits the field's type. Errors travel the other way as exceptions: Read reports what is
 * wrong with a value, Override puts the source and field name in front, and Init logs the message
 * and returns to the defaults.
 */
#include "game/data/config/EffectManager.h"

#include <functional>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonParse.h"

namespace {

using nlohmann::json;

// The type of the profile field picks the Read overload at compile time, so a field of a new type
// needs an overload of its own here. A value of the wrong kind, such as text for a number, makes
// get throw, and Override adds the field's name to that error.
void Read(const json& value, float& out) { out = value.get<float>(); }
// A JSON number with a fraction is cut, not rounded: 69.9 is read as 69.
void Read(const json& value, int& out) { out = value.get<int>(); }
void Read(const json& value, std::string& out) { out = value.get<std::string>(); }
void Read(const json& value, engine::Ease& out) {
    auto ease = engine::ParseEase(value.get<std::string>());
    // An unknown easing name is an error rather than a silent fall-back to the default curve.
    if (!ease) throw std::runtime_error("unknown easing \"" + value.get<std::string>() + "\"");
    out = *ease;
}
// [r, g, b] or [r, g, b, a], each 0..1.
void Read(const json& value, engine::Color& out) {
    // The size is checked before any element is read, because operator[] on a const JSON array
    // does no bounds check.
    if (!value.is_array() || value.size() < 3 || value.size() > 4) throw std::runtime_error("a colour is [r, g, b(, a)]");
    // Alpha may be left out and is then 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value.size() == 4 ? value[3].get<float>() : 1.0f};
}
// The list in the JSON replaces the field's list as a whole; nothing is merged with what was
// there.
void Read(const json& value, std::vector<engine::Color32>& out) {
    out.clear();
    for (const auto& item : value) {
        engine::Color c;
        // Going through the Color overload gives list entries the same format and size check as a
        // single colour.
        Read(item, c);
        out.push_back(engine::Color32::From(c));
    }
}
// Unlike the fields of the profile itself, these four are all required: at() throws when one is
// missing. Other keys in the entry are ignored.
void Read(const json& value, CelebrationConfig& out) {
    Read(value.at("StringTableId"), out.StringTableId);
    Read(value.at("LeftColor"), out.LeftColor);
    Read(value.at("RightColor"), out.RightColor);
    Read(value.at("ShadowColor"), out.ShadowColor);
}
void Read(const json& value, std::vector<CelebrationConfig>& out) {
    out.clear();
    // emplace_back returns the new entry, which is read in place. If that read throws, a partly
    // filled entry stays in the list, so the caller has to discard the profile, as Init does.
    for (const auto& item : value) Read(item, out.emplace_back());
}

using Setter = std::function<void(EffectProfile&, const json&)>;

// Maps each JSON key to the function that stores its value in a profile. A field added to
// EffectProfile must get a line here too, or Override rejects its name as unknown.
const std::map<std::string, Setter>& Setters() {
// The field name becomes both the JSON key and the member access, so the two cannot drift apart.
// Renaming a member therefore renames its key, and existing JSON has to follow.
#define QM_PROFILE_FIELD(name) {#name, [](EffectProfile& p, const json& v) { Read(v, p.name); }},
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // while the program runs.
    static const std::map<std::string, Setter> setters = {
        QM_PROFILE_FIELD(Prompter_DianDelay)
        QM_PROFILE_FIELD(Prompter_DefaultPlaceHolderWidth)
        QM_PROFILE_FIELD(Prompter_DefaultPromptWordFontSize)
        QM_PROFILE_FIELD(Prompter_DefaultPromptWordLineSpace)
        QM_PROFILE_FIELD(Prompter_PromptWordSpace)
        QM_PROFILE_FIELD(Prompter_DefaultPrompterHeight)
        QM_PROFILE_FIELD(Prompter_DefaultSentenceWordFontSize)
        QM_PROFILE_FIELD(Prompter_DefaultSentenceWordLineSpace)
        QM_PROFILE_FIELD(Prompter_PrompterHeightForTwoLinesSentence)
        QM_PROFILE_FIELD(Prompter_PrompterHeightForThreeLinesSentence)
        QM_PROFILE_FIELD(Prompter_PrompterHeightForFourLinesSentence)
        QM_PROFILE_FIELD(Prompter_CoinFlyDuration)
        QM_PROFILE_FIELD(Prompter_CoinFlyDelayedTime)
        QM_PROFILE_FIELD(Prompter_CoinFlySpeedCurve)
        QM_PROFILE_FIELD(Prompter_CoinFlyEndScale)
        QM_PROFILE_FIELD(Prompter_CoinFlyScaleCurve)
        QM_PROFILE_FIELD(Prompter_CoinFlyTrapezoidHeight)
        QM_PROFILE_FIELD(Prompter_CoinFlyTrapezoidUpperLengthScale)
        QM_PROFILE_FIELD(Prompter_CoinScale)
        QM_PROFILE_FIELD(Prompter_TravelKeyFlyEndScale)
        QM_PROFILE_FIELD(Prompter_TravelKeyFlyDuration)
        QM_PROFILE_FIELD(Prompter_TravelKeyFlySpeedCurve)
        QM_PROFILE_FIELD(Prompter_TravelKeyFlyScaleCurve)
        QM_PROFILE_FIELD(Prompter_TravelKeyTrapezoidHeight)
        QM_PROFILE_FIELD(Prompter_TravelKeyTrapezoidUpperLengthScale)
        QM_PROFILE_FIELD(Prompter_TravelKeyGuideScaleTime)
        QM_PROFILE_FIELD(Prompter_TravelKeyGuideScaleCurve)
        QM_PROFILE_FIELD(Prompter_TravelKeyGuideAngle)
        QM_PROFILE_FIELD(Prompter_TravelKeyGuideStartScale)
        QM_PROFILE_FIELD(Prompter_TravelKeyGuideTime)
        QM_PROFILE_FIELD(Prompter_TravelKeyGuideMoveCurve)
        QM_PROFILE_FIELD(Prompter_FoundAnswerWordEffectColor)
        QM_PROFILE_FIELD(BoardRotate_ScaleDownValue)
        QM_PROFILE_FIELD(BoardRotate_ScaleDownTime)
        QM_PROFILE_FIELD(BoardRotate_ScaleDownCurve)
        QM_PROFILE_FIELD(BoardRotate_RotateTime)
        QM_PROFILE_FIELD(BoardRotate_RotateCurve)
        QM_PROFILE_FIELD(BoardRotate_ScaleUpTime)
        QM_PROFILE_FIELD(BoardRotate_ScaleUpCurve)
        QM_PROFILE_FIELD(BoardRotate_ScaleUpValue)
        QM_PROFILE_FIELD(BoardRotate_ScaleToNormalTime)
        QM_PROFILE_FIELD(BoardRotate_ScaleToNormalCurve)
        QM_PROFILE_FIELD(WordFly_TextFlyDuration)
        QM_PROFILE_FIELD(WordFly_TextFlySpeedCurve)
        QM_PROFILE_FIELD(WordFly_TextFlyEndScale)
        QM_PROFILE_FIELD(WordFly_TextFlyScaleCurve)
        QM_PROFILE_FIELD(GameSuccess_DelayTimeBeforeTransition)
        QM_PROFILE_FIELD(GameSuccess_WordLineShortenTime)
        QM_PROFILE_FIELD(GameSuccess_GlowFlyBaseDistance)
        QM_PROFILE_FIELD(GameSuccess_GlowFlyDelayTime)
        QM_PROFILE_FIELD(GameSuccess_GlowFlyDuration)
        QM_PROFILE_FIELD(GameSuccess_GlowFlyMaxDuration)
        QM_PROFILE_FIELD(GameSuccess_GlowFlyFloating)
        QM_PROFILE_FIELD(GameSuccess_GlowFlySpeedEase)
        QM_PROFILE_FIELD(GameSuccess_GlowFlyRhomboidHeightRatio)
        QM_PROFILE_FIELD(GameSuccess_GlowFlyRhomboidDegree)
        QM_PROFILE_FIELD(GameSuccess_DailyDelayTimeBeforeTransition)
        QM_PROFILE_FIELD(GameSuccess_LinePanelAlphaDelay)
        QM_PROFILE_FIELD(GameSuccess_LinePanelAlphaEase)
        QM_PROFILE_FIELD(GameSuccess_LinePanelMinAlpha)
        QM_PROFILE_FIELD(GameSuccess_LinePanelRotateDuration)
        QM_PROFILE_FIELD(GameSuccess_LinePanelRotateEase)
        QM_PROFILE_FIELD(GameSuccess_LinePanelMinScale)
        QM_PROFILE_FIELD(GameSuccess_LinePanelScaleEase)
        QM_PROFILE_FIELD(CoinReward_FlyDuration)
        QM_PROFILE_FIELD(CoinReward_FlySpeedCurve)
        QM_PROFILE_FIELD(CoinReward_FlyInterval)
        QM_PROFILE_FIELD(CoinReward_FlyScaleCurve)
        QM_PROFILE_FIELD(CoinReward_TrapezoidHeight)
        QM_PROFILE_FIELD(CoinReward_TrapezoidTrapezoidUpperLengthScale)
        QM_PROFILE_FIELD(Settle_AircraftFlyTime)
        QM_PROFILE_FIELD(Settle_AircraftFlyCurve)
        QM_PROFILE_FIELD(Settle_BadgeProgress)
        QM_PROFILE_FIELD(Settle_BadgeProgressCurve)
        QM_PROFILE_FIELD(Settle_BadgeActivateTime)
        QM_PROFILE_FIELD(BonusWord_WordSpace)
        QM_PROFILE_FIELD(BonusWord_CloseWindowDelay)
        QM_PROFILE_FIELD(Music_MainBackgroundMusicVolume)
        QM_PROFILE_FIELD(Music_MainBackgroundMusicFadeInDuration)
        QM_PROFILE_FIELD(Music_MainBackgroundMusicFadeInStartVolume)
        QM_PROFILE_FIELD(Music_MainBackgroundMusicFadeInCurve)
        QM_PROFILE_FIELD(Music_MainBackgroundMusicFadeOutDuration)
        QM_PROFILE_FIELD(Music_MainBackgroundMusicFadeOutCurve)
        QM_PROFILE_FIELD(Music_LevelBackgroundMusicVolume)
        QM_PROFILE_FIELD(Music_LevelBackgroundMusicFadeInStartVolume)
        QM_PROFILE_FIELD(Music_LevelBackgroundMusicFadeInDuration)
        QM_PROFILE_FIELD(Music_LevelBackgroundMusicFadeInCurve)
        QM_PROFILE_FIELD(Music_LevelBackgroundMusicFadeOutDuration)
        QM_PROFILE_FIELD(Music_LevelBackgroundMusicFadeOutCurve)
        QM_PROFILE_FIELD(Music_AndroidVolumeFactor)
        QM_PROFILE_FIELD(DrawLine_FinishTimeThreshold)
        QM_PROFILE_FIELD(DrawLine_HotpotScale)
        QM_PROFILE_FIELD(TpFeedback_StayTime)
        QM_PROFILE_FIELD(TpFeedback_FlyDuration)
        QM_PROFILE_FIELD(TpFeedback_ScoreChangeDelay)
        QM_PROFILE_FIELD(TpFeedback_FlySpeedCurve)
        QM_PROFILE_FIELD(TpFeedback_FlyInterval)
        QM_PROFILE_FIELD(TpFeedback_TrapezoidHeight)
        QM_PROFILE_FIELD(TpFeedback_TrapezoidTrapezoidUpperLengthScale)
        QM_PROFILE_FIELD(BoardCelebrationConfigs)
        QM_PROFILE_FIELD(TransmissionTime)
    };
#undef QM_PROFILE_FIELD
    return setters;
}

}  // namespace

// `source` serves only to label errors. Fields are written one by one into this profile, so a
// throw part-way leaves the earlier ones changed; a caller that catches it must restore the values
// itself.
void EffectProfile::Override(const std::string& text, const std::string& source) {
    json document;
    try {
        document = engine::ParseJson<json>(text);
    } catch (const json::exception& e) {
        // Both kinds of parse error are rethrown as one type with the source in front, so callers
        // need not know the JSON library.
        throw std::runtime_error(source + ": " + e.what());
    } catch (const engine::JsonError& e) {
        throw std::runtime_error(source + ": " + e.what());
    }
    // items() also walks arrays and null, so without this check an empty array would pass as an
    // override that sets nothing.
    if (!document.is_object()) throw std::runtime_error(source + ": the profile is a JSON object");
    const auto& setters = Setters();
    for (const auto& [key, value] : document.items()) {
        auto it = setters.find(key);
        // A misspelt key fails loudly here instead of leaving its field at the default unnoticed.
        if (it == setters.end()) throw std::runtime_error(source + ": unknown field \"" + key + "\"");
        try {
            it->second(*this, value);
        } catch (const std::exception& e) {
            // A bad value is reported by source, field and cause, for example "EffectProfile:
            // TransmissionTime: " followed by the converter's message.
            throw std::runtime_error(source + ": " + key + ": " + e.what());
        }
    }
}

void EffectManager::Init() {
    // Starting from the defaults means that fields absent from the asset have known values, even
    // when Init runs a second time.
    _effectProfile = EffectProfile{};
    try {
        auto handle = engine::AssetCatalog::Instance().Load<engine::TextAsset>(ProfileName);
        // Waits for the load, so the profile is final when Init returns.
        auto asset = handle.WaitForCompletion();
        auto error = handle.OperationException();
        // The error is fetched before the handle is released, and the handle is released before
        // the rethrow, so a failed load gives it back as well.
        handle.Release();
        // A load error joins the parse and field errors in the catch below, and the asset is not
        // touched after a failed load.
        if (error) std::rethrow_exception(error);
        _effectProfile.Override(asset->Text(), ProfileName);
    } catch (const std::exception& e) {
        // The defaults are a complete profile, so the game plays on.
        _effectProfile = EffectProfile{};
        engine::Debug::LogError(std::string("EffectManager: ") + e.what());
    }
}
