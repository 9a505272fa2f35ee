#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Record.h"

namespace Corvelle::Analysis {

// One member event of a rule's group and its count threshold; in a parked
// group, the member's count when it was parked.
struct EventCondition {
    std::string event_name;
    std::int32_t send_threshold = 0;

    // "{event_name:N, send_threshold:T}".
    std::string ToString() const;

    QM_FIELDS(EventCondition, event_name, send_threshold)
};

// One parked group, members in the rule's order.
struct EventConditions {
    std::vector<EventCondition> DataList;

    QM_FIELDS(EventConditions, DataList)
};

}  // namespace Corvelle::Analysis
