#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace Tarnwick::Core {

// Turns the remote sample rates ("lib_zt_sample_rate", a JSON object of a
// rate per feature) into on/off switches for the native plug-in: a feature
// is on for the installations whose fixed threshold is at most its rate, so
// about that fraction of them, the same ones every run.
class SamplerHelper {
public:
    static constexpr const char* KeyAdLoadLatency = "ad_load_latency";
    static constexpr const char* KeyTpAdx = "tp_adx";

    struct Switch {
        std::string Key;
        bool ShouldSample = false;
        bool operator==(const Switch&) const = default;
    };

    // Follows the remote configuration's changes (also at once when it has
    // already started).
    static void Init();
    // Reads the rates and decides the switches of this installation.
    static engine::Task<> UpdateSampleRateSettings();
    // The switch of each feature, in order, for a rate text (none: no text).
    // A text that is not a JSON object counts as no rates, with one warning.
    static std::vector<Switch> SampleSettings(const std::optional<std::string>& sampleRateText, float sampleThreshold);
    // On for a rate within [0, 1] that is at least the threshold.
    static bool ShouldSample(double remoteSampleRate, double sampleThreshold);

    static void Reset();
};

}  // namespace Tarnwick::Core
