#pragma once
#include <optional>
#include <string>
#include <vector>

#include "analytics/events/CoreEventCondition.h"
#include "analytics/events/EventCondition.h"
#include "analytics/events/SerializableDictionary.h"
#include "core/analysis/EventParameter.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

class IAnalysis;
class IAttribution;

// The state of one rule identity: member counts since it last fired,
// whether it ever fired, and the groups parked until its report window.
class CoreEventInfo {
public:
    static constexpr std::size_t MaxParkedGroups = 50;

    std::string eventKey;
    std::string EventName;
    SerializableDictionary<std::string, int> CoreDict;
    bool IsAced = false;
    // The current rule; set by the record's Init, never stored.
    std::optional<Analysis::CoreEventCondition> CoreEventCondition;
    std::vector<EventConditions> CoreEventGroupStorage;

    const std::string& EventKey();

    // Counts one sent event at `totalTime` hours and fires when the group is full.
    void RecordEvent(const std::string& eventName, double totalTime, IAnalysis* analysis, IAttribution* attribution);
    // One shot: sent now inside the report window, parked before it.
    void SendEvent(double totalTime, IAnalysis* analysis, IAttribution* attribution);
    void SendEvent(IAnalysis* analysis, IAttribution* attribution);
    bool CheckEvent(const EventCondition& member) const;
    EventParameter ToEventParameter(const EventCondition& member) const;
    static EventParameter ToMutiEventParameter(const EventCondition& member);
    // Sends the parked groups once the report window is open; true when it did.
    bool CheckReportTime(IAnalysis* analysis, double currentSpentHours);

    std::string ToString() const;

    QM_FIELDS(CoreEventInfo, eventKey, EventName, CoreDict, IsAced, CoreEventGroupStorage)

private:
    int Count(const std::string& member) const;
};

}  // namespace Corvelle::Analysis
