#pragma once
#include <vector>

#include "game/common/Singleton.h"
#include "game/data/IDailyTaskProgress.h"
#include "game/data/records/DailyATaskData.h"

// Today's daily tasks. The new-day set-up of the tasks comes with the daily
// task feature; until then the list holds what was put in it.
class DailyTaskMgr : public Singleton<DailyTaskMgr>, public IDailyTaskProgress {
public:
    // While daily tasks are unlocked, adds `count` to every task of `type`
    // and saves each new progress.
    void AddProgress(DailyTaskType type, int count) override;
    // The new day's tasks; they come with the daily-task feature.
    void NewDailyAction() {}

    std::vector<DailyATaskData>& Tasks() { return tasks_; }

    // What the settle screen asks: nothing to show after a level until the
    // daily-task feature is built.
    bool MainLevelPassShow(bool completedPlace) {
        (void)completedPlace;
        return false;
    }
    void DailyTaskInit() {}
    // Whether a new place's task is to be shown; none until the daily-task feature.
    bool NewPlaceUnlockShow() { return false; }

private:
    std::vector<DailyATaskData> tasks_;
};
