#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analytics/events/UserValueCondition.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

class IAnalysis;
class IAttribution;

// The state of one value rule: the value admitted since it last fired, and
// the values kept back until its report window, its activation event and
// its group counts allow them out.
class RevenueInfo {
public:
    static constexpr std::int32_t RevenueStorageLimit = 256;
    using GroupTest = std::function<bool(const std::vector<EventCondition>&)>;

    std::string eventKey;
    std::string EventName;
    bool IsAced = false;
    double TotalRevenue = 0;
    bool IsActivated = false;
    std::vector<double> RevenueStorage;
    // Bound by the record's Init, never stored.
    std::optional<Analysis::UserValueCondition> UserValueCondition;
    GroupTest CheckEventGroupThresholdDelegate;

    const std::string& EventKey();
    void AddValue(double addValue, double totalTime, IAnalysis* analysis, std::int32_t platform,
                  IAttribution* attribution);
    void SendEvent(IAnalysis* analysis, IAttribution* attribution, double value, double totalTime);
    void SendEvent(IAnalysis* analysis, IAttribution* attribution, double value);
    void StorageRevenue(double value);
    bool CheckEventGroupThreshold() const;
    // True when this call activated the state.
    bool CheckActive(const std::string& eventName, IAnalysis* analysis, IAttribution* attribution, double totalTime);
    // True when kept-back values were sent.
    bool TrySendStorage(IAnalysis* analysis, IAttribution* attribution, double totalTime);
    bool CheckReportTime(IAnalysis* analysis, IAttribution* attribution, double totalTime) {
        return TrySendStorage(analysis, attribution, totalTime);
    }
    std::string ToString() const;

    QM_FIELDS(RevenueInfo, eventKey, EventName, IsAced, TotalRevenue, IsActivated, RevenueStorage)

private:
    void Activate(IAnalysis* analysis, IAttribution* attribution, double totalTime);
};

}  // namespace Corvelle::Analysis
