#pragma once
#include "game/data/records/DailyTaskType.h"

// Where progress towards today's daily tasks goes. The daily tasks (a
// feature) implement it and the game's root wires it
// (Wired<IDailyTaskProgress>); with nothing wired the progress is dropped.
class IDailyTaskProgress {
public:
    // While daily tasks are unlocked, adds `count` to every task of `type`
    // and saves each new progress.
    virtual void AddProgress(DailyTaskType type, int count) = 0;

protected:
    ~IDailyTaskProgress() = default;
};
