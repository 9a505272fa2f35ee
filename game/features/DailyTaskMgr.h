#pragma once
#include <map>
#include <memory>
#include <vector>

#include "game/common/Singleton.h"
#include "game/data/IDailyTaskProgress.h"
#include "game/data/records/DailyATaskData.h"
#include "game/data/records/DailyTaskType.h"

// Today's daily tasks, grouped by type: made at a new day or rebuilt from
// the save record, counted as the player plays, and asked by the screens
// whether a finished task waits to be claimed.
class DailyTaskMgr : public Singleton<DailyTaskMgr>, public IDailyTaskProgress {
public:
    DailyTaskMgr();
    ~DailyTaskMgr() override;

    // The start-up steps, run once the player's records exist: hears the new
    // day, unlocks the feature when due and makes or rebuilds today's tasks.
    void Init() override;

    void DailyTaskInit();
    // The new-day step, also run on resume.
    void NewDailyAction();
    // While daily tasks are unlocked, adds `count` to every task of `type`
    // and saves each new progress. Not capped at the target.
    void AddProgress(DailyTaskType type, int count) override;

    // A task of `type` is finished and not yet received.
    bool IsAnyTaskShow(DailyTaskType type) const;
    bool DailyQuotePassShow() const { return IsAnyTaskShow(DailyTaskType::DailyQuote); }
    bool NewPlaceUnlockShow() const { return IsAnyTaskShow(DailyTaskType::NewPlace); }
    bool MainLevelPassShow(bool isNewPlace) const;
    // Every task of the day is received; also true with none.
    bool IsAllCompleted() const;
    // All tasks, sorted by id. Pointers into the manager's lists: valid
    // until the next set is made.
    std::vector<DailyATaskData*> GetAllTaskDatas();

    // The task buttons of the home and settle screens.
    void RefreshIcon();
    void SetCompleting();
    // Hands back to the settle screen's chain when it is open.
    void SettleAgain();

    std::map<DailyTaskType, std::vector<DailyATaskData>>& TaskDatas() { return _taskDatas; }

private:
    void CreateTaskFromNewDay();
    void CreateTaskForSaveData();
    static bool IsUnlockFor(int type, int newest);
    static bool IsToday(std::int64_t ticks);
    static void StoreToday();

    std::map<DailyTaskType, std::vector<DailyATaskData>> _taskDatas;
    // What the new-day subscription reaches; gone with the manager, so an
    // event raised after it is forgotten does nothing.
    std::shared_ptr<DailyTaskMgr*> _self;
    bool _subscribed = false;
};
