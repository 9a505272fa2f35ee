#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/data/config/ConfigRows.h"
#include "game/data/records/DailyTaskData.h"
#include "game/data/records/DailyTaskRewardType.h"

// One daily task as the daily-task feature shows it: its table row joined
// with the player's saved progress, and today's rewards.
class DailyATaskData {
public:
    using RewardType = DailyTaskRewardType;
    using Reward = std::pair<RewardType, int>;

    // A reward type outside the five is left out with one error line.
    DailyATaskData(const GameFramework::Config::DailyTaskRow& row, bool isUnlock, const DailyTaskData& saved);

    int Id = 0;
    int Type = 0;
    std::string Title;
    int Target = 0;
    bool IsUnLock = false;
    int Progress = 0;
    bool IsReviced = false;
    int LastProgress = 0;
    std::vector<Reward> Rewards;

    bool IsCompleted() const { return Progress >= Target; }

    int AddProgress(int count);
    // Pays every reward (coins and items) and marks the task received.
    void RevicedAward();
    void SyncLastProgress();
    static int CalculateCoinsFromLevelCount(int num);

    friend bool operator<(const DailyATaskData& a, const DailyATaskData& b) { return a.Id < b.Id; }

};
