/*
 * Changes the daily-challenge record and marks it dirty. SetDailyLevel wraps the level into the
 * catalogue, while Refresh stores its level as given.
 */
#include "game/data/records/DailyChallengeData.h"

#include "game/data/levels/LevelDataManager.h"

void DailyChallengeData::SetDailyLevel(int level) {
    if (level < 1) return;
    int highest = LevelDataManager::GetMaxDailyChallengeLevelID();
    // A modulo of 0 would lose the level; level == highest * k stays in range as highest.
    if (highest > 0 && highest < level) level = level % highest == 0 ? highest : level % highest;
    DailyLevel = level;
    SetDirty();
}

void DailyChallengeData::Refresh(int level, bool completedToday, bool isNew, int completedNumberToday) {
    DailyLevel = level;
    CompletedToday = completedToday;
    IsNewLevel = isNew;
    CompletedNumberToday = completedNumberToday;
    SetDirty();
}

void DailyChallengeData::AddCompletedTimestamps(const std::string& timestamp) {
    CompletedTimestamps.push_back(timestamp);
    SetDirty();
}
