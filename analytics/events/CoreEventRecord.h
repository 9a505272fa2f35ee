#pragma once
#include <set>
#include <string>
#include <vector>

#include "analytics/events/CoreEventCondition.h"
#include "analytics/events/CoreEventInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

class IAnalysis;
class IAttribution;

// The record file: when the extension first started, and one state per rule
// identity in the order the identities first appeared.
class CoreEventRecord {
public:
    CoreEventRecord();

    engine::DateTime StartDateTime;
    // StartDateTime as stored; see EventStartTime.
    std::string StartDateTimeString;
    std::vector<CoreEventInfo> CoreEventInfos;
    // Every member name of the current rules; rebuilt by Init.
    std::set<std::string> CoreEventSet;
    IAnalysis* Analysis = nullptr;
    IAttribution* Attribution = nullptr;

    // Hours since StartDateTime, with fraction: the clock of every window.
    double CurrentSpentHours() const;

    // Takes up the current rules: an identity seen before keeps its state.
    void Init(const std::vector<CoreEventCondition>& rules);
    bool Contains(const std::string& eventName) const { return CoreEventSet.count(eventName) != 0; }
    void RecordEvent(const std::string& eventName);
    // True when some state sent parked groups.
    bool CheckReportTime();

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    QM_FIELDS(CoreEventRecord, StartDateTimeString, CoreEventInfos)
};

}  // namespace Corvelle::Analysis
