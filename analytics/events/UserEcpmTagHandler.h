#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analytics/events/EcpmRecord.h"
#include "archive/IObjectArchive.h"

namespace Corvelle::RemoteConfig {
class IRemoteConfig;
}

namespace Corvelle::Analysis {

// Sends a one-off event when the values of the ads shown or loaded meet a
// remote rule. Records every value per ad type and mode ("Cv_{type}_{mode}",
// at most 100 each), the extremes in ReporterPreference, and the events sent
// in "Cv_Ecpm_Events". Main thread.
class UserEcpmTagHandler {
public:
    static constexpr std::size_t MaxRecords = 100;
    static constexpr std::size_t RemovedPosition = 50;
    static constexpr double SaveIntervalSeconds = 5;
    using Archive = Plinthar::Archive::IObjectArchive<EcpmArchive>;

    // The subscriptions of first use; later calls do nothing.
    static void EnsureStarted();
    static void StartHandle(RemoteConfig::IRemoteConfig* config, std::int64_t firstOpenTime);

    static void RecordAdValue(AdType adType, AcquisitionMode mode, std::int64_t value);
    static std::vector<EcpmConfig> FilterConditions(AdType adType, AcquisitionMode mode);
    static void StartMatch(const std::vector<EcpmConfig>& rules);
    static bool IsMatchedCondition(std::vector<EcpmRecord>& tempRecords, const EcpmConfig& rule);
    static std::shared_ptr<Archive> GetArchive(AdType adType, AcquisitionMode mode);
    static void OnAdFill(const Tarnwick::Api::AdInfo* info);
    static void OnAdImpression(const Tarnwick::Api::AdInfo* info);
    static void OnUpdate();

    static const std::set<std::string>& ReportedEvents();
    // Forgets everything and every subscription (tests).
    static void Reset();
};

// The four ways a rule's records are weighed against its threshold.
class CalculationMethodMatch {
public:
    static bool Match(CalculationMethod method, const std::vector<EcpmRecord>& records, float threshold);
    static double GetAverage(const std::vector<EcpmRecord>& records);
};

}  // namespace Corvelle::Analysis
