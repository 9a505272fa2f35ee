#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analytics/events/RemoteArrayReader.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

// One grouping rule: the group entered, and what it takes to enter it.
struct Strategy {
    std::string strategy_group;
    std::vector<std::string> strategy_static_condition;
    std::vector<std::string> strategy_dynamic_condition;
    // "NULL" admits any current group.
    std::string strategy_current_group;
    std::int32_t strategy_priority = 0;
    // Hours after the first open; -1: no limit.
    std::int32_t strategy_time_limit = 0;

    QM_FIELDS(Strategy, strategy_group, strategy_static_condition, strategy_dynamic_condition, strategy_current_group,
              strategy_priority, strategy_time_limit)
};

using StrategyCondition = RemoteArrayOf<Strategy>;
using RemoteArray = RemoteArrayOf<std::string>;

// The player's place in one strategy group.
struct UserStrategy {
    std::string group = "NULL";
    std::int32_t priority = 1;

    QM_FIELDS(UserStrategy, group, priority)
};

// The dynamic tags of one strategy group, as stored.
struct LabelContainer {
    std::vector<std::string> labels;

    QM_FIELDS(LabelContainer, labels)
};

// How a sent event relates to the static conditions.
enum class EventType { NotCared = 0, CaredHistory = 1, CaredNew = 2 };

// One change of group.
struct StrategyContext {
    std::string Strategy;
    std::string GroupControllerId;
    std::int32_t Priority = 0;
};

}  // namespace Corvelle::Analysis
