#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/consent/TcString.h"
#include "engine/tasks/Task.h"

namespace Pellucid {

// The analytics SDK's consent types and statuses.
enum class ConsentType { AdStorage = 0, AnalyticsStorage = 1, AdUserData = 2, AdPersonalization = 3 };
enum class ConsentStatus { Granted = 0, Denied = 1 };
const char* ToString(ConsentType type);
const char* ToString(ConsentStatus status);

// The four types in order, each with its status.
using ConsentSettings = std::vector<std::pair<ConsentType, ConsentStatus>>;

// Sets the analytics consent modes from the stored TCF consent string.
// Main thread; the caller serialises updates.
class GoogleConsentModeController {
public:
    static constexpr const char* GoogleConsentModeSettingsFile = "GoogleConsentModeSettings";
    static constexpr int GoogleVendorId = 755;

    // Faults with whatever escaped it, a call off the main thread among them.
    static engine::Task<> UpdateConsentMode();

    static bool MustBeEeaUser();
    // None when the consent form stored nothing.
    static std::optional<std::string> GetTcString();
    // None when the string is absent or cannot be decoded (logged).
    static std::optional<TcModel> GetMode();
    static ConsentSettings GenerateConsentSettings(ConsentStatus status);
    static void DoUpdate(const ConsentSettings& settings);
    static std::string ConsentSettingsToString(const ConsentSettings& settings);
    static void Log(const std::string& msg);
    // The consent string for a log line: its length and its first and last
    // four characters, never the whole string.
    static std::string Mask(const std::optional<std::string>& tcString);

    // Forgets the shared settings load (tests).
    static void Reset();
};

}  // namespace Pellucid
