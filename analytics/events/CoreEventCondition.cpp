/*
 * Tells which events a core event rule counts and renders a rule as log text.
 */
#include "analytics/events/CoreEventCondition.h"

#include <algorithm>

#include "engine/core/Format.h"

namespace Corvelle::Analysis {

// Exact, case-sensitive match; an empty group contains nothing, so its rule never counts an event.
bool CoreEventCondition::Contains(const std::string& eventName) const {
    return std::any_of(event_group.begin(), event_group.end(),
                       [&](const EventCondition& member) { return member.event_name == eventName; });
}

// Leaves out event_begin, event_end, time_limit_begin and adjust_key, so different rules can print
// alike.
std::string CoreEventCondition::ToString() const {
    std::string members;
    for (const auto& member : event_group) {
        if (!members.empty()) members += ", ";
        members += member.ToString();
    }
    return "{event_key:" + event_key + ", event_name:" + event_name + ", " +
           engine::Format("multi_shots_rate:{0}, ", multi_shots_rate) + engine::Format("time_limit:{0}, ", time_limit) +
           engine::Format("single_event:{0}, ", single_event) + "event_group:{" + members + "} }";
}

}  // namespace Corvelle::Analysis
