/*
 * Holds the states of all rules and the start time from which their windows are measured. Init
 * joins the stored states to the current rules and must run before Contains can recognise an
 * event. RecordEvent and CheckReportTime then pass one clock reading to every state, so all of
 * them judge their windows by the same hour.
 */
#include "analytics/events/CoreEventRecord.h"

#include <map>

#include "analytics/AttributeModule.h"
#include "analytics/events/EventStartTime.h"
#include "core/analysis/IAnalysis.h"
#include "core/corvelle/Cv.h"

namespace Corvelle::Analysis {

// The start is now for a new record; loading a stored one replaces it in OnAfterDeserialize.
CoreEventRecord::CoreEventRecord()
    : StartDateTime(engine::DateTime::UtcNow()),
      Analysis(Core::Cv::Resolve<IAnalysis>()),
      Attribution(Core::Cv::Resolve<IAttribution>()) {}

double CoreEventRecord::CurrentSpentHours() const {
    return (engine::DateTime::UtcNow() - StartDateTime).TotalHours();
}

void CoreEventRecord::Init(const std::vector<CoreEventCondition>& rules) {
    // Looked up once: states appended below are not found by later rules
    // of the same identity.
    std::map<std::string, std::size_t> existing;
    // On a repeated key, try_emplace keeps the first state's index.
    for (std::size_t i = 0; i < CoreEventInfos.size(); ++i) existing.try_emplace(CoreEventInfos[i].EventKey(), i);
    CoreEventSet.clear();
    for (const auto& rule : rules) {
        const std::string& identity = rule.EventKey();
        auto it = existing.find(identity);
        if (it != existing.end()) {
            // Only the rule is replaced: counts, the fired mark and parked groups carry over.
            CoreEventInfos[it->second].CoreEventCondition = rule;
        } else {
            CoreEventInfo info;
            info.eventKey = identity;
            info.EventName = rule.event_name;
            info.CoreEventCondition = rule;
            CoreEventInfos.push_back(std::move(info));
        }
        for (const auto& member : rule.EventGroup()) CoreEventSet.insert(member.event_name);
    }
}

void CoreEventRecord::RecordEvent(const std::string& eventName) {
    const double hours = CurrentSpentHours();
    // By index: a shot re-enters through the analysis module.
    for (std::size_t i = 0; i < CoreEventInfos.size(); ++i) {
        CoreEventInfos[i].RecordEvent(eventName, hours, Analysis, Attribution);
    }
}

bool CoreEventRecord::CheckReportTime() {
    const double hours = CurrentSpentHours();
    bool sent = false;
    for (std::size_t i = 0; i < CoreEventInfos.size(); ++i) {
        // The check must run for every state, so the loop does not stop at the first that sent.
        if (CoreEventInfos[i].CheckReportTime(Analysis, hours)) sent = true;
    }
    return sent;
}

void CoreEventRecord::OnBeforeSerialize() { StartDateTimeString = EventStartTime::ToText(StartDateTime); }

void CoreEventRecord::OnAfterDeserialize() {
    // Text that cannot be parsed leaves the time set by the constructor.
    if (auto parsed = EventStartTime::Parse(StartDateTimeString)) StartDateTime = *parsed;
}

}  // namespace Corvelle::Analysis
