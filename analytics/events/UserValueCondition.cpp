/*
 * Tests a value rule's platform list and event group, and writes the rule out as text.
 */
#include "analytics/events/UserValueCondition.h"

#include <algorithm>

#include "engine/core/Format.h"

namespace Corvelle::Analysis {

bool UserValueCondition::IsInTargetPlatforms(std::int32_t platform) const {
    // An absent list and an empty one differ: the first admits each platform, the second none.
    if (!target_platforms) return true;
    return std::find(target_platforms->begin(), target_platforms->end(), platform) != target_platforms->end();
}

// False for an empty group.
bool UserValueCondition::ContainsItself() const {
    return std::any_of(event_group.begin(), event_group.end(),
                       [&](const EventCondition& m) { return m.event_name == event_name; });
}

// Leaves out several fields, among them adjust_key, value_rate and target_platforms, so two
// different rules can give the same text.
std::string UserValueCondition::ToString() const {
    std::string members;
    for (const auto& member : event_group) {
        if (!members.empty()) members += ", ";
        members += member.ToString();
    }
    return engine::Format("value_threshold: {0}, ", value_threshold) +
           engine::Format("multi_shots_rate: {0}, ", multi_shots_rate) + "event_name: " + event_name + ", " +
           engine::Format("time_limit: {0}, ", time_limit) + engine::Format("single_event:{0}, ", single_event) +
           "activate_event_name: " + activate_event_name + ", event_group:{" + members + "}";
}

}  // namespace Corvelle::Analysis
