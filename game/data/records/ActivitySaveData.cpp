/*
 * Changes the saved daily-task and word-brain state and marks the record dirty with each change.
 * The task setters go through Entry, which creates missing entries, while reading does not.
 */
#include "game/data/records/ActivitySaveData.h"

DailyTaskData& ActivitySaveData::Entry(int id) {
    // A new entry must be given its id, since try_emplace sets only the map key.
    auto [it, added] = DailyTaskDataDic.try_emplace(id);
    if (added) it->second.taskId = id;
    SetDirty();
    return it->second;
}

void ActivitySaveData::SetDailyTaskData(int id, int progress) { Entry(id).Progress = progress; }

void ActivitySaveData::SetDailyTaskData(int id, bool isReceived) { Entry(id).IsReceived = isReceived; }

void ActivitySaveData::SetDailyTaskLastProgress(int id, int progress) {
    auto& entry = Entry(id);
    entry.Progress = progress;
    entry.LastProgress = progress;
}

void ActivitySaveData::SetDailyTaskRewardCache(int id, int reward) { Entry(id).RewardCache = reward; }

// Returns a copy; a missing id is not added to the map.
DailyTaskData ActivitySaveData::GetDailyTaskData(int id) const {
    auto it = DailyTaskDataDic.find(id);
    if (it != DailyTaskDataDic.end()) return it->second;
    DailyTaskData fresh;
    fresh.taskId = id;
    return fresh;
}

void ActivitySaveData::RefreshDailyTaskData() {
    DailyTaskDataDic.clear();
    HasRedDotForDailyTaskIcon = true;
    SetDirty();
}

// Resets the counters only; the unlock, guide and time fields stay.
void ActivitySaveData::RefreshWordBrainData() {
    WordBrainTotalWords = 0;
    WordBrainAddedWords = 0;
    WordBrainRewardLevel = 0;
    WordBrainLastScoreRecord = 0;
    HasRedDotForWordBrainIcon = true;
    SetDirty();
}
