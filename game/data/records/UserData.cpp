/*
 * Updates the player's travel targets, winning streaks and item countdowns, marking the record
 * dirty on changes.
 */
#include "game/data/records/UserData.h"

void UserData::SetNextTargetTravel(int add) {
    // The old target must be kept before the addition: 100 plus 50 leaves 100 as last and 150 as
    // target.
    LastTravel = TargetTravel;
    TargetTravel += add;
    SetDirty();
}

void UserData::SetStartTravelKeyLevelID(int id) {
    // The first id above 0 sticks; later calls change nothing.
    if (StartTravelKeyLevelID > 0) return;
    Set(StartTravelKeyLevelID, id);
}

void UserData::SetWinningStreakRecords(std::int64_t start, std::int64_t end) {
    WinningStreakRecords[start] = end;
    SetDirty();
}

void UserData::RemoveWinningStreakRecord(std::int64_t start) {
    if (WinningStreakRecords.erase(start) != 0) SetDirty();
}

std::int64_t UserData::GetWordBrainItemCountdown(WordBrainRewardType type) const {
    auto it = WordBrainItemCountdown.find(type);
    // No entry reads as 0 ticks.
    return it == WordBrainItemCountdown.end() ? 0 : it->second;
}

void UserData::SetWordBrainItemCountdown(WordBrainRewardType type, std::int64_t ticks) {
    WordBrainItemCountdown[type] = ticks;
    SetDirty();
}

void UserData::ClearWordBrainItemCountdown() {
    WordBrainItemCountdown.clear();
    SetDirty();
}
