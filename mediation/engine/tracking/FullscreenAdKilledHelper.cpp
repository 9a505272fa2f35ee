#include "mediation/engine/tracking/FullscreenAdKilledHelper.h"

#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "mediation/api/AbsAdLoader.h"
#include "mediation/api/ads/AdFormatName.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Core {
namespace {

using Corvelle::Analysis::EventParameter;
using Tarnwick::Api::AdFormat;

// The last full-screen show. The pause command reads it on the plug-in's
// thread while the main thread may be starting the next show.
struct Show {
    std::mutex mutex;
    AdFormat adFormat = AdFormat::UnKnown;
    std::int64_t showTimestamp = 0;
    std::vector<EventParameter> showEventParameters;
};

Show& S() {
    static Show show;
    return show;
}

bool IsFullScreen(AdFormat format) { return format == AdFormat::Interstitial || format == AdFormat::Reward; }

nlohmann::ordered_json ToJson(const EventParameter& parameter) {
    const auto& value = parameter.GetValue();
    if (!value) return nullptr;
    if (const auto* number = std::get_if<std::int64_t>(&*value)) return *number;
    if (const auto* real = std::get_if<double>(&*value)) return *real;
    return std::get<std::string>(*value);
}

EventParameter FromJson(const std::string& key, const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) return {key, value.get<std::int64_t>()};
    if (value.is_number()) return {key, value.get<double>()};
    if (value.is_string()) return {key, value.get<std::string>()};
    if (value.is_boolean()) return {key, value.get<bool>()};
    if (value.is_null()) return {key, std::optional<std::string>()};
    return {key, value.dump()};
}

}  // namespace

void FullscreenAdKilledHelper::OnAdAnalyticsEventSend(AdFormat adFormat, const std::string& eventName,
                                                      const std::vector<EventParameter>& parameters) {
    if (!IsFullScreen(adFormat) || eventName != AdFormatName::Name(adFormat) + "_ad_show") return;
    auto& show = S();
    std::lock_guard lock(show.mutex);
    show.adFormat = adFormat;
    show.showEventParameters = parameters;
    show.showTimestamp = GameTime::GetTimestamps();
}

void FullscreenAdKilledHelper::OnFullScreenAdShow(AdFormat adFormat) {
    if (!IsFullScreen(adFormat)) return;
    auto& show = S();
    std::lock_guard lock(show.mutex);
    show.adFormat = adFormat;
    // The last show's parameters belong to another ad; this one's show event
    // brings its own.
    show.showEventParameters.clear();
    show.showTimestamp = GameTime::GetTimestamps();
}

void FullscreenAdKilledHelper::OnApplicationLaunch() {
    // Focus stands in for pause and resume only in the engine's editor, and
    // there is none here: the plug-in sends both.
    SendEvent();
}

void FullscreenAdKilledHelper::OnApplicationPause() {
    if (!Aider::FullScreenLoader::IsFullscreenAdDisplaying()) return;
    nlohmann::ordered_json note = nlohmann::ordered_json::object();
    {
        auto& show = S();
        std::lock_guard lock(show.mutex);
        // A show the loader did not announce has nothing to report.
        if (show.adFormat == AdFormat::UnKnown) return;
        const auto now = GameTime::GetTimestamps();
        note["ad_format"] = static_cast<int>(show.adFormat);
        note["killed_timestamp"] = now;
        note["time_to_killed"] = now - show.showTimestamp;
        // Before the show event has come (the plug-in answers the show on
        // its own time) the loader's announcement is all there is: the note
        // then holds the three keys above alone.
        for (const auto& parameter : show.showEventParameters) note[parameter.Key()] = ToJson(parameter);
    }
    AdPrefs::SetFullscreenAdKilledInfo(note.dump());
    // The process may end right after the pause: the note must be on disk.
    engine::PlayerPrefs::Save();
}

void FullscreenAdKilledHelper::OnApplicationResume() { AdPrefs::SetFullscreenAdKilledInfo(""); }

void FullscreenAdKilledHelper::SendEvent() {
    const auto text = AdPrefs::FullscreenAdKilledInfo();
    if (text.empty()) return;
    // Cleared before it is read, so a note that cannot be read is not tried
    // at every start.
    AdPrefs::SetFullscreenAdKilledInfo("");
    engine::PlayerPrefs::Save();
    const auto note = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!note.is_object()) {
        engine::Debug::LogError(std::string("FullscreenAdKilledHelper -> the note under ") + KeyFullscreenKilledInfo +
                                " is no JSON object; dropped without an event");
        return;
    }
    std::vector<EventParameter> parameters;
    for (const auto& [key, value] : note.items()) parameters.push_back(FromJson(key, value));
    Extension::Analytics::AnalysisModule::SendEvent("lib_fullscreen_ad_killed", std::move(parameters));
}

void FullscreenAdKilledHelper::Reset() {
    auto& show = S();
    std::lock_guard lock(show.mutex);
    show.adFormat = AdFormat::UnKnown;
    show.showTimestamp = 0;
    show.showEventParameters.clear();
}

}  // namespace Tarnwick::Core
