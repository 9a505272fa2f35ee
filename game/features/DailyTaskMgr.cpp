#include "game/features/DailyTaskMgr.h"

#include "game/data/DataCenter.h"
#include "game/data/records/ActivitySaveData.h"

void DailyTaskMgr::AddProgress(DailyTaskType type, int count) {
    auto& activity = DataCenter::Instance().ActivitySaveData();
    if (!activity.IsDailyTaskUnlock) return;
    for (auto& task : tasks_) {
        if (task.Type != static_cast<int>(type)) continue;
        activity.SetDailyTaskData(task.Id, task.AddProgress(count));
    }
}
