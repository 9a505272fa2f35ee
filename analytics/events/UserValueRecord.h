#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analytics/events/RevenueInfo.h"
#include "analytics/events/SerializableDictionary.h"
#include "analytics/events/UserValueCondition.h"
#include "core/corvelle/JsonStorage.h"
#include "engine/core/DateTime.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

class IAnalysis;
class IAttribution;

// A collector's record file: when it began, one state per rule identity, and
// how often each event-group member was sent since it began.
class UserValueRecord {
public:
    UserValueRecord();

    engine::DateTime StartDateTime;
    std::string StartDateTimeString;
    std::vector<RevenueInfo> RevenueInfos;
    SerializableDictionary<std::string, int> EventGroupSendThresholdTimesDict;
    std::set<std::string> ActivateEventNameSet;
    std::set<std::string> EventGroupNameSet;
    IAnalysis* Analysis = nullptr;
    IAttribution* Attribution = nullptr;

    // Hours since StartDateTime: the clock of every window.
    double EventTime() const;
    void Init(const std::vector<UserValueCondition>& rules);
    void AddValue(double value, std::int32_t platform);
    bool CheckReportTime();
    bool CheckActive(const std::string& eventName);
    bool Contains(const std::string& eventName) const { return EventGroupNameSet.count(eventName) != 0; }
    void RecordEvent(const std::string& eventName) { EventGroupSendThresholdTimesDict.Dictionary()[eventName] += 1; }
    bool CheckEventGroupLimit(const std::vector<EventCondition>& members) const;

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    QM_FIELDS(UserValueRecord, StartDateTimeString, RevenueInfos, EventGroupSendThresholdTimesDict)
};

// One set of value rules with its record: the ad, purchase or mixed value.
class Collector {
public:
    Collector(std::string recordPath, std::string conditionsPath)
        : RecordStorage(std::move(recordPath)), ConditionsStorage(std::move(conditionsPath)) {}

    Core::JsonStorage<UserValueRecord> RecordStorage;
    Core::JsonStorage<UserValueConditions> ConditionsStorage;

    void DeleteConditions() { ConditionsStorage.Data().DataList.clear(); }
    // Leaves out a rule whose group names its own event.
    void AddConditions(const std::vector<UserValueCondition>* rules);
    void CommitConditions() { ConditionsStorage.Save(); }
    void CommitRecord() { RecordStorage.Save(); }
    void Bind();
    void Collect(double value, std::int32_t platform) { RecordStorage.Data().AddValue(value, platform); }
    bool CheckReportTime() { return RecordStorage.Data().CheckReportTime(); }
    bool CheckActive(const std::string& eventName) { return RecordStorage.Data().CheckActive(eventName); }
    void RecordEvent(const std::string& eventName);
};

}  // namespace Corvelle::Analysis
