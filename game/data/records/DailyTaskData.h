/*
 * Holds one task's saved counters; a RewardCache below 1 means no coin amount has been worked out
 * yet.
 */
#pragma once
#include "engine/core/Record.h"

// The saved progress of one daily task.
struct DailyTaskData {
    int taskId = 0;
    int Progress = 0;
    bool IsReceived = false;
    int LastProgress = 0;
    int RewardCache = 0;

    QM_FIELDS(DailyTaskData, taskId, Progress, IsReceived, LastProgress, RewardCache)
    friend bool operator==(const DailyTaskData&, const DailyTaskData&) = default;
};
