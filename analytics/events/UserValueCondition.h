#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analytics/events/EventCondition.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

// One value rule: an event sent once the admitted value reaches the
// threshold. Hours count from the start of the collector's record.
struct UserValueCondition {
    std::string event_key;
    double value_threshold = -1;
    float multi_shots_rate = 1;
    std::string event_name;
    std::int32_t time_limit = -1;
    std::string adjust_key;
    bool single_event = false;
    std::string activate_event_name;
    std::int32_t value_begin = 0;
    std::int32_t value_end = -1;
    std::int32_t time_limit_begin = 0;
    float value_rate = 1;
    // Absent admits every network; written as null, so a rule without a list
    // keeps admitting all when it is read back from the rules file.
    std::optional<std::vector<std::int32_t>> target_platforms;
    std::vector<EventCondition> event_group;

    const std::string& EventKey() const { return event_key.empty() ? event_name : event_key; }
    const std::vector<EventCondition>& EventGroup() const { return event_group; }
    bool InAddValueRange(double t) const { return t >= value_begin && (value_end < 0 || t <= value_end); }
    bool InReportRange(double t) const { return t >= time_limit_begin && (time_limit < 0 || t <= time_limit); }
    bool IsInTargetPlatforms(std::int32_t platform) const;
    // Some member has the rule's own event name.
    bool ContainsItself() const;
    std::string ToString() const;

    QM_FIELDS(UserValueCondition, event_key, value_threshold, multi_shots_rate, event_name, time_limit, adjust_key,
              single_event, activate_event_name, value_begin, value_end, time_limit_begin, value_rate,
              target_platforms, event_group)
};

// The rules last taken from remote configuration: a collector's rules file.
struct UserValueConditions {
    std::vector<UserValueCondition> DataList;

    QM_FIELDS(UserValueConditions, DataList)
};

}  // namespace Corvelle::Analysis
