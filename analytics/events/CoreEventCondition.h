#pragma once
#include <string>
#include <vector>

#include "analytics/events/EventCondition.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

// One remote rule: a core event sent once every member of its group has
// been counted its threshold number of times. Windows are in hours since
// the extension's first start; a negative end leaves a window open.
struct CoreEventCondition {
    std::string event_key;
    std::string event_name;
    double event_begin = 0;
    double event_end = -1;
    double time_limit_begin = 0;
    double time_limit = -1;
    float multi_shots_rate = 1;
    std::string adjust_key;
    bool single_event = false;
    std::vector<EventCondition> event_group;

    // The identity of the rule's state: event_key, else event_name.
    const std::string& EventKey() const { return event_key.empty() ? event_name : event_key; }
    std::vector<EventCondition>& EventGroup() { return event_group; }
    const std::vector<EventCondition>& EventGroup() const { return event_group; }

    // Some member has this name (ordinal).
    bool Contains(const std::string& eventName) const;
    bool InAddEventRange(double t) const { return t >= event_begin && (event_end < 0 || t <= event_end); }
    bool InReportRange(double t) const { return t >= time_limit_begin && (time_limit < 0 || t <= time_limit); }
    std::string ToString() const;

    QM_FIELDS(CoreEventCondition, event_key, event_name, event_begin, event_end, time_limit_begin, time_limit,
              multi_shots_rate, adjust_key, single_event, event_group)
};

// The rules last taken from remote configuration: the conditions file.
struct CoreEventConditions {
    std::vector<CoreEventCondition> DataList;

    QM_FIELDS(CoreEventConditions, DataList)
};

}  // namespace Corvelle::Analysis
