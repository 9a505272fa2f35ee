/*
 * Keeps the counts for one rule and decides when its core event fires. RecordEvent filters an
 * event by the rule's windows, counts it and, once every member has reached its threshold, takes
 * the shots and starts the counts afresh. A shot outside the report window is parked as a snapshot
 * of the counts, which CheckReportTime sends later. The rule itself is not stored, so the methods
 * that count or check cope with its absence.
 */
#include "analytics/events/CoreEventInfo.h"

#include <algorithm>
#include <cmath>

#include "analytics/AttributeModule.h"
#include "analytics/events/CoreEventLogger.h"
#include "core/analysis/IAnalysis.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;

namespace {
void Debug(const std::string& text) { CoreEventLogger::Log(text, LogLevel::Debug); }
}  // namespace

// Fills an empty stored key from EventName on first use, and so is not const; ToString applies the
// same fallback without changing the state.
const std::string& CoreEventInfo::EventKey() {
    if (eventKey.empty()) eventKey = EventName;
    return eventKey;
}

int CoreEventInfo::Count(const std::string& member) const {
    auto it = CoreDict.Dictionary().find(member);
    return it == CoreDict.Dictionary().end() ? 0 : it->second;
}

bool CoreEventInfo::CheckEvent(const EventCondition& member) const {
    return Count(member.event_name) >= member.send_threshold;
}

EventParameter CoreEventInfo::ToEventParameter(const EventCondition& member) const {
    return EventParameter(member.event_name, Count(member.event_name));
}

// For parked groups, where send_threshold holds the count reached at parking time and not the
// rule's threshold.
EventParameter CoreEventInfo::ToMutiEventParameter(const EventCondition& member) {
    return EventParameter(member.event_name, member.send_threshold);
}

void CoreEventInfo::RecordEvent(const std::string& eventName, double totalTime, IAnalysis* analysis,
                                IAttribution* attribution) {
    // A state loaded from the file whose rule is no longer configured has no condition; it is kept
    // but counts nothing.
    if (!CoreEventCondition) {
        Debug("[" + EventName + "] CoreEventCondition is null");
        return;
    }
    const auto& rule = *CoreEventCondition;
    if (rule.Contains(rule.event_name)) {
        Debug("[" + EventName + "] CoreEventCondition's event group contains the event name itself");
        return;
    }
    if (!rule.Contains(eventName)) return;
    if (rule.single_event && IsAced) {
        Debug("[" + EventName + "] Is SingleEvent And IsAced");
        return;
    }
    if (!rule.InAddEventRange(totalTime)) {
        Debug(engine::Format("[{0}] Not In ValueRange [{1}, {2}] <- [{3}]", EventName, rule.event_begin, rule.event_end,
                             totalTime));
        return;
    }
    // Counting stops at the limit itself, while InReportRange still accepts it: with time_limit
    // 24, an event at exactly 24 hours is not counted. A shot fired from here can therefore miss
    // the report window only by being early.
    if (rule.time_limit >= 0 && totalTime >= rule.time_limit) {
        Debug(engine::Format("[{0}] TimeLimit [{1}]", EventName, totalTime));
        return;
    }
    CoreDict.Dictionary()[eventName] += 1;
    const auto& group = rule.EventGroup();
    // With thresholds of 2 for A and 1 for B, the sequence A, A, B fires on the third event.
    // Counts may pass their threshold while others lag, so A, A, A, B reports A as 3.
    if (!std::all_of(group.begin(), group.end(), [&](const EventCondition& m) { return CheckEvent(m); })) return;

    CoreEventLogger::Log("[" + EventName + "] Ac", LogLevel::Info);
    const float rate = rule.multi_shots_rate;
    const double whole = std::floor(static_cast<double>(rate));
    // The whole part of the rate gives certain shots and the fraction a chance of one more: a rate
    // of 2.5 sends two, and a third if the random value is below 0.5. A rate under 1 may send
    // nothing, yet the counts are still cleared and the rule is marked as fired.
    for (double i = 0; i < whole; ++i) SendEvent(totalTime, analysis, attribution);
    const double fraction = std::fmod(static_cast<double>(rate), 1.0);
    if (fraction > engine::Random::Value()) SendEvent(totalTime, analysis, attribution);
    // Cleared only after the shots, which read the counts for their parameters or for the parked
    // snapshot.
    CoreDict.Dictionary().clear();
    IsAced = true;
}

void CoreEventInfo::SendEvent(double totalTime, IAnalysis* analysis, IAttribution* attribution) {
    const auto& rule = *CoreEventCondition;
    if (rule.InReportRange(totalTime)) {
        SendEvent(analysis, attribution);
        return;
    }
    Debug(engine::Format("[{0}] Not In ReportRange [{1}, {2}] <- [{3}]", EventName, rule.time_limit_begin,
                         rule.time_limit, totalTime));
    // Once MaxParkedGroups are waiting, further shots are dropped and the earlier groups kept.
    if (CoreEventGroupStorage.size() >= MaxParkedGroups) return;
    EventConditions parked;
    for (const auto& member : rule.EventGroup()) parked.DataList.push_back({member.event_name, Count(member.event_name)});
    CoreEventGroupStorage.push_back(std::move(parked));
}

void CoreEventInfo::SendEvent(IAnalysis* analysis, IAttribution* attribution) {
    const auto& rule = *CoreEventCondition;
    std::vector<EventParameter> parameters;
    for (const auto& member : rule.EventGroup()) parameters.push_back(ToEventParameter(member));
    if (analysis) analysis->SendEvent(EventName, false, parameters);
    if (attribution) attribution->TrackEvent(rule.adjust_key, EventName);
}

bool CoreEventInfo::CheckReportTime(IAnalysis* analysis, double currentSpentHours) {
    if (CoreEventGroupStorage.empty()) return false;
    if (!CoreEventCondition) {
        Debug("[" + EventName + "] CoreEventCondition is null");
        return false;
    }
    // Before the window opens or after it closes, the groups stay parked.
    if (!CoreEventCondition->InReportRange(currentSpentHours)) return false;
    // Taken out first: what the sends park meanwhile stays for the next check.
    auto parked = std::move(CoreEventGroupStorage);
    CoreEventGroupStorage.clear();
    for (const auto& group : parked) {
        std::vector<EventParameter> parameters;
        for (const auto& member : group.DataList) parameters.push_back(ToMutiEventParameter(member));
        if (analysis) analysis->SendEvent(EventName, false, parameters);
    }
    IsAced = true;
    return true;
}

std::string CoreEventInfo::ToString() const {
    return engine::Format("{{EventKey:{0}, EventName:{1}, CoreEventCondition:{2}}}",
                          eventKey.empty() ? EventName : eventKey, EventName,
                          CoreEventCondition ? CoreEventCondition->ToString() : std::string());
}

}  // namespace Corvelle::Analysis
