/*
 * Decides, from a remote text of rates and this installation's stored threshold, which sampled
 * features are on. Init subscribes a handler to configuration changes, and each change starts a
 * new fetch and decision that nobody waits for. Each known key is judged on its own, so one bad
 * rate leaves the other switch alone.
 */
#include "mediation/engine/sampling/SamplerHelper.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/remoteconfig/URemoteConfig.h"
#include "mediation/engine/utils/Extensions.h"

namespace Tarnwick::Core {
namespace {

engine::EventHandle& Subscription() {
    static engine::EventHandle handle = 0;
    return handle;
}

}  // namespace

// The old handler goes before the new one is added, so a second Init still gives one update per
// change.
void SamplerHelper::Init() {
    auto& handle = Subscription();
    if (handle) URemoteConfig::RemoveConfigChangedEvent(handle);
    handle = URemoteConfig::AddConfigChangedEvent([] { UpdateSampleRateSettings().Forget(); });
}

engine::Task<> SamplerHelper::UpdateSampleRateSettings() {
    const auto rates = co_await URemoteConfig::GetSampleRate();
    // The switches go to the plug-in's configuration parameters
    // ("key_sample_" + key) once the plug-in bridge carries them.
    (void)SampleSettings(rates, AdPrefs::GetSampleThreshold());
}

std::vector<SamplerHelper::Switch> SamplerHelper::SampleSettings(const std::optional<std::string>& sampleRateText,
                                                                 float sampleThreshold) {
    nlohmann::json rates = nlohmann::json::object();
    if (!Extensions::IsNullOrEmpty(sampleRateText)) {
        try {
            auto parsed = nlohmann::json::parse(*sampleRateText);
            // Thrown to share the catch below: valid JSON such as [1] also ends in the warning,
            // and rates stays an empty object.
            if (!parsed.is_object()) throw std::invalid_argument("The sample rates are not a JSON object.");
            rates = std::move(parsed);
        } catch (const std::exception& e) {
            // No stack traces in this build: the message and an empty trace.
            L::W(std::string(e.what()) + "\n");
        }
    }
    std::vector<Switch> switches;
    for (const char* key : {KeyAdLoadLatency, KeyTpAdx}) {
        const auto it = rates.find(key);
        const bool present = it != rates.end();
        L::D(engine::Format("Update sample rate => {0}: {1}", key,
                            present ? Extensions::JsonPlainText(*it) : std::string()));
        // A missing key, or a rate that is not a JSON number such as "0.5" in quotes, gives off.
        const bool on = present && it->is_number() && ShouldSample(it->get<double>(), sampleThreshold);
        switches.push_back({key, on});
    }
    return switches;
}

bool SamplerHelper::ShouldSample(double remoteSampleRate, double sampleThreshold) {
    // With a threshold of 0.25, a rate of 0.3 is on and 0.2 is off; 1.5 is off as out of range,
    // not taken as 1.
    return remoteSampleRate >= 0 && remoteSampleRate <= 1 && remoteSampleRate >= sampleThreshold;
}

void SamplerHelper::Reset() { Subscription() = 0; }

}  // namespace Tarnwick::Core
