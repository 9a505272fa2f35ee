/*
 * Joins a daily task's table row with its saved progress, works out its rewards and pays them. The
 * constructor fills Rewards, and RevicedAward later pays exactly that list. Coins for a new place
 * depend on how far the player is from it, so the amount is cached in the activity record and read
 * back on the next construction. AddProgress works on this object's own count, while
 * SyncLastProgress also hands the count to the activity record.
 */
#include "game/data/records/DailyATaskData.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/common/Wired.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"
#include "game/data/IRecordReporter.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/UserData.h"

DailyATaskData::DailyATaskData(const GameFramework::Config::DailyTaskRow& row, bool isUnlock,
                               const DailyTaskData& saved)
    : Id(row.Id),
      Type(row.Type),
      Title(row.Title),
      Target(row.Target),
      IsUnLock(isUnlock),
      Progress(saved.Progress),
      IsReviced(saved.IsReceived),
      LastProgress(saved.LastProgress) {
    // A received task keeps an empty reward list, and its cached coin amount is left alone.
    if (IsReviced) return;
    auto& activity = DataCenter::Instance().ActivitySaveData();
    const auto& bgSets = GameFramework::Config::ConfigTables::Instance().BgSetTableDict();
    // Types and counts are paired by index; the shorter list sets the limit, so an unpaired entry
    // is ignored.
    std::size_t n = std::min(row.RewardTypes.size(), row.RewardCount.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!IsDailyTaskRewardType(row.RewardTypes[i])) {
            engine::Debug::LogError("daily task " + std::to_string(Id) + ": unknown reward type " +
                                    std::to_string(row.RewardTypes[i]));
            continue;
        }
        auto type = static_cast<RewardType>(row.RewardTypes[i]);
        if (type != RewardType::NewPlaceCoin) {
            Rewards.emplace_back(type, row.RewardCount[i]);
            continue;
        }
        // The fewer levels to the next place, the fewer coins; worked out
        // once a day and cached, so passing levels does not change it.
        if (saved.RewardCache >= 1) {
            Rewards.emplace_back(type, saved.RewardCache);
            continue;
        }
        // The next place is the background set whose id follows the current one; with none left,
        // the amount is a flat 200.
        auto next = bgSets.find(DataCenter::Instance().CurrentBgSetId + 1);
        if (next == bgSets.end()) {
            Rewards.emplace_back(type, 200);
            activity.SetDailyTaskRewardCache(Id, 200);
            break;
        }
        int num = next->second.levelID - DataCenter::Instance().GetNewestClassicLevelID();
        // With the next place at level 45 and the newest level 40, num is 5 and pays 60. A
        // distance of 0 or less, or above 20, pays 200 without asking the table, which would
        // return 0.
        int coins = num >= 1 && num <= 20 ? CalculateCoinsFromLevelCount(num) : 200;
        Rewards.emplace_back(type, coins);
        activity.SetDailyTaskRewardCache(Id, coins);
    }
}

int DailyATaskData::AddProgress(int count) {
    if (IsUnLock) Progress += count;
    // The red dot is raised on each call while the task is complete and unreceived, even if this
    // call added nothing because the task is locked.
    if (Progress >= Target && !IsReviced) DataCenter::Instance().ActivitySaveData().SetHasRedDotForDailyTask(true);
    return Progress;
}

void DailyATaskData::RevicedAward() {
    IsReviced = true;
    auto& user = DataCenter::Instance().UserData();
    for (const auto& [type, count] : Rewards) {
        switch (type) {
            case RewardType::Coin:
            case RewardType::NewPlaceCoin: DataCenter::Instance().AddCoin(count, "daily_tasks_coins", false); break;
            case RewardType::Hint: user.AddHintItem(count); break;
            case RewardType::Fan: user.AddFanItem(count); break;
            case RewardType::lightning: user.AddDianItem(count); break;
        }
    }
    // Reporting is optional: without a wired reporter the reward is still paid.
    if (auto* reporter = Wired<IRecordReporter>::Get()) reporter->ReportPurchaseClick(Id);
    DataCenter::Instance().ActivitySaveData().SetDailyTaskData(Id, true);
}

void DailyATaskData::SyncLastProgress() {
    LastProgress = Progress;
    DataCenter::Instance().ActivitySaveData().SetDailyTaskLastProgress(Id, Progress);
}

int DailyATaskData::CalculateCoinsFromLevelCount(int num) {
    if (num >= 1 && num <= 3) return 30;
    if (num >= 4 && num <= 6) return 60;
    if (num >= 7 && num <= 10) return 100;
    if (num >= 11 && num <= 13) return 130;
    if (num >= 14 && num <= 16) return 160;
    if (num >= 17 && num <= 20) return 200;
    engine::Debug::Log("不在范围内 num == " + std::to_string(num));
    return 0;
}
