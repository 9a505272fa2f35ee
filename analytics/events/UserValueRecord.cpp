/*
 * Feeds revenue amounts and the names of sent events into a set of per-rule states, and keeps
 * those states in a stored record. Collector filters incoming rules into its conditions storage,
 * and Bind hands them to the record's Init, so changed rules take effect at the next Bind.
 * AddValue, CheckReportTime and CheckActive then walk the states, using the hours since
 * StartDateTime as their clock. Group member counts, raised through Collector::RecordEvent, reach
 * the states through a delegate that Init sets.
 */
#include "analytics/events/UserValueRecord.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "analytics/AttributeModule.h"
#include "analytics/events/EventStartTime.h"
#include "core/analysis/IAnalysis.h"
#include "core/corvelle/Cv.h"

namespace Corvelle::Analysis {

namespace {
// Empty text counts as blank, since all_of holds for an empty range. The unsigned char parameter
// keeps isspace defined for bytes above 127.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

UserValueRecord::UserValueRecord()
    : StartDateTime(engine::DateTime::UtcNow()),
      Analysis(Core::Cv::Resolve<IAnalysis>()),
      Attribution(Core::Cv::Resolve<IAttribution>()) {}

double UserValueRecord::EventTime() const { return (engine::DateTime::UtcNow() - StartDateTime).TotalHours(); }

void UserValueRecord::Init(const std::vector<UserValueCondition>& rules) {
    ActivateEventNameSet.clear();
    // Looked up once: states appended below are not found by later rules of
    // the same identity.
    std::map<std::string, std::size_t> existing;
    // try_emplace keeps the first index for a repeated key, so a rule updates the earliest state
    // with its identity.
    for (std::size_t i = 0; i < RevenueInfos.size(); ++i) existing.try_emplace(RevenueInfos[i].EventKey(), i);
    for (const auto& rule : rules) {
        if (!Blank(rule.activate_event_name)) ActivateEventNameSet.insert(rule.activate_event_name);
        const std::string& identity = rule.EventKey();
        if (auto it = existing.find(identity); it != existing.end()) {
            // Replacing just the rule leaves the rest of the state, such as its key and event
            // name, as it was.
            RevenueInfos[it->second].UserValueCondition = rule;
        } else {
            RevenueInfo info;
            info.eventKey = identity;
            info.EventName = rule.event_name;
            info.UserValueCondition = rule;
            RevenueInfos.push_back(std::move(info));
        }
        for (const auto& member : rule.EventGroup()) EventGroupNameSet.insert(member.event_name);
    }
    for (auto& info : RevenueInfos) {
        // The record outlives its states' use: it is the storage's own data.
        info.CheckEventGroupThresholdDelegate = [this](const std::vector<EventCondition>& members) {
            return CheckEventGroupLimit(members);
        };
    }
}

void UserValueRecord::AddValue(double value, std::int32_t platform) {
    for (std::size_t i = 0; i < RevenueInfos.size(); ++i) {
        RevenueInfos[i].AddValue(value, EventTime(), Analysis, platform, Attribution);
    }
}

bool UserValueRecord::CheckReportTime() {
    bool sent = false;
    for (std::size_t i = 0; i < RevenueInfos.size(); ++i) {
        // The loop goes on after a success, so several states can report in one pass. Saving the
        // record is left to the caller.
        if (RevenueInfos[i].TrySendStorage(Analysis, Attribution, EventTime())) sent = true;
    }
    return sent;
}

bool UserValueRecord::CheckActive(const std::string& eventName) {
    if (!ActivateEventNameSet.count(eventName)) return false;
    bool activated = false;
    for (std::size_t i = 0; i < RevenueInfos.size(); ++i) {
        if (RevenueInfos[i].CheckActive(eventName, Analysis, Attribution, EventTime())) activated = true;
    }
    return activated;
}

// A member without a count stands at 0. With thresholds 2 and 1, counts of 2 and none fail on the
// second member, while an empty group passes.
bool UserValueRecord::CheckEventGroupLimit(const std::vector<EventCondition>& members) const {
    const auto& counts = EventGroupSendThresholdTimesDict.Dictionary();
    return std::all_of(members.begin(), members.end(), [&](const EventCondition& m) {
        auto it = counts.find(m.event_name);
        return (it == counts.end() ? 0 : it->second) >= m.send_threshold;
    });
}

void UserValueRecord::OnBeforeSerialize() { StartDateTimeString = EventStartTime::ToText(StartDateTime); }

void UserValueRecord::OnAfterDeserialize() {
    // Unreadable text leaves the start time set by the constructor, so the clock then runs from
    // the creation of this object.
    if (auto parsed = EventStartTime::Parse(StartDateTimeString)) StartDateTime = *parsed;
}

void Collector::AddConditions(const std::vector<UserValueCondition>* rules) {
    if (!rules) return;
    auto& list = ConditionsStorage.Data().DataList;
    for (const auto& rule : *rules) {
        if (!rule.ContainsItself()) list.push_back(rule);
    }
}

void Collector::Bind() { RecordStorage.Data().Init(ConditionsStorage.Data().DataList); }

void Collector::RecordEvent(const std::string& eventName) {
    auto& record = RecordStorage.Data();
    // An event outside the bound groups causes neither a count nor a save.
    if (!record.Contains(eventName)) return;
    record.RecordEvent(eventName);
    CommitRecord();
}

}  // namespace Corvelle::Analysis
