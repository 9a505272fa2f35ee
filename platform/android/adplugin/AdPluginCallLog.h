#pragma once
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/android/JavaValue.h"

namespace platform::android {

// The ad plug-in's record of what it was asked and what it answered:
// "ad_plugin/calls.jsonl" in the data folder, one JSON object a line. The
// device's identifiers never appear in it: each one given to Mask is
// written with only its first two and last two characters. Safe from any
// thread.
class AdPluginCallLog {
public:
    static constexpr const char* FileName = "ad_plugin/calls.jsonl";

    // `entry` gets the masked texts and is appended as one line.
    void Append(nlohmann::json entry);
    void Mask(const std::string& identifier);
    void Clear();

    // A value crossing the bridge as JSON: proxies and objects by their
    // Java names.
    static nlohmann::json ToJson(const JavaValue& value);
    static nlohmann::json ToJson(const JavaArgs& args);
    // "ab********12".
    static std::string Masked(const std::string& identifier);

private:
    std::string MaskTexts(std::string text) const;
    void MaskAll(nlohmann::json& value) const;

    std::mutex mutex_;
    std::vector<std::string> identifiers_;  // longest first
};

}  // namespace platform::android
