/*
 * Tests how a daily task works out its rewards, gathers progress and pays a claim, and how
 * DailyTaskMgr passes progress on to tasks. A task is built from a table row, an unlocked flag and
 * its saved record, and it writes changes back to the ActivitySaveData in DataCenter, where the
 * tests look for them. The reward for reaching a new place depends on the current place and the
 * newest level, so tests that need it set those before building the task.
 */
#include <gtest/gtest.h>

#include "game/GameDataTest.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/DailyATaskData.h"
#include "game/data/records/UserData.h"

namespace {

using GameFramework::Config::DailyTaskRow;
using Reward = DailyATaskData::Reward;
using RewardType = DailyATaskData::RewardType;

class DailyATaskDataTest : public qmtest::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        LoadCatalogue();
        LoadBgSets({1, 21, 41, 61});
        StartRun();
        DataCenter::Instance().CurrentBgSetId = 1;  // the next place begins at level 21
        // Records the first parameter of each claim event, the task's ID; std::get throws if that
        // value is not a 64-bit integer.
        BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& p) {
            if (name == "daily_tasks_reward_get") claimed.push_back(std::get<std::int64_t>(p.at(0).second));
        });
    }
    // Task 9 has a target of 1 and two rewards: type 1 pays 50 coins, and type 2 is the new place
    // reward, whose 0 is replaced by a computed amount.
    static DailyTaskRow NewPlaceTask() { return {9, 4, "Reach a new place", 1, {1, 2}, {50, 0}}; }
    static ActivitySaveData& Activity() { return DataCenter::Instance().ActivitySaveData(); }
    std::vector<std::int64_t> claimed;
};

// With 12 levels to go the reward falls in the band of 11 to 13 and is 130. Later only 3 are left,
// which would pay 30, but the amount stored in RewardCache wins, so playing on does not lower a
// reward already shown.
TEST_F(DailyATaskDataTest, TheNewPlaceRewardShrinksNearTheNextPlaceAndIsCachedForTheDay) {
    PassTo(8);  // newest 9: 12 levels before 21
    DailyATaskData task(NewPlaceTask(), true, Activity().GetDailyTaskData(9));
    EXPECT_EQ(task.Rewards, (std::vector<Reward>{{RewardType::Coin, 50}, {RewardType::NewPlaceCoin, 130}}));
    EXPECT_EQ(Activity().GetDailyTaskData(9).RewardCache, 130);

    PassTo(17);  // 3 levels before: the cached reward stands
    DailyATaskData later(NewPlaceTask(), true, Activity().GetDailyTaskData(9));
    EXPECT_EQ(later.Rewards.back(), (Reward{RewardType::NewPlaceCoin, 130}));
}

TEST_F(DailyATaskDataTest, FarFromTheNextPlaceOrPastTheLastTheRewardIs200) {
    DataCenter::Instance().CurrentBgSetId = 2;  // next place at 41
    PassTo(15);                                 // newest 16: 25 levels before
    DailyATaskData far(NewPlaceTask(), true, Activity().GetDailyTaskData(9));
    EXPECT_EQ(far.Rewards.back(), (Reward{RewardType::NewPlaceCoin, 200}));

    DataCenter::Instance().CurrentBgSetId = 4;  // no place after the last
    // The new place reward comes first in this row, and the 50 coins listed after it do not appear
    // in the result.
    DailyTaskRow row{10, 4, "t", 1, {2, 1}, {0, 50}};
    DailyATaskData last(row, true, Activity().GetDailyTaskData(10));
    EXPECT_EQ(last.Rewards, (std::vector<Reward>{{RewardType::NewPlaceCoin, 200}}));  // nothing after it
    EXPECT_EQ(Activity().GetDailyTaskData(10).RewardCache, 200);
}

TEST_F(DailyATaskDataTest, ProgressAndTheRedDot) {
    DailyTaskRow row{1, 1, "Pass 3 levels", 3, {1}, {50}};
    // A locked task ignores progress: adding 5 leaves it at 0 and lights no red dot.
    DailyATaskData locked(row, false, {});
    EXPECT_EQ(locked.AddProgress(5), 0);
    EXPECT_FALSE(Activity().HasRedDotForDailyTaskIcon);

    DailyTaskData received;
    received.IsReceived = true;
    received.Progress = 3;
    // A task already claimed has no rewards left. Progress still counts, from 3 to 4, but must not
    // light the dot again.
    DailyATaskData done(row, true, received);
    EXPECT_TRUE(done.Rewards.empty());
    EXPECT_EQ(done.AddProgress(1), 4);
    EXPECT_FALSE(Activity().HasRedDotForDailyTaskIcon);

    DailyATaskData open(row, true, {});
    EXPECT_EQ(open.AddProgress(2), 2);
    EXPECT_FALSE(open.IsCompleted());
    EXPECT_FALSE(Activity().HasRedDotForDailyTaskIcon);
    // The third of three levels completes the task, and this is the step that turns the dot on.
    open.AddProgress(1);
    EXPECT_TRUE(open.IsCompleted());
    EXPECT_TRUE(Activity().HasRedDotForDailyTaskIcon);
}

TEST_F(DailyATaskDataTest, ClaimingPaysTheCoinsAndMarksTheTaskReceived) {
    PassTo(8);
    DailyATaskData task(NewPlaceTask(), true, {});
    task.AddProgress(1);
    task.RevicedAward();
    // The player starts with 200 coins; the row adds 50 and the new place reward 130, as 12 levels
    // remain and the empty record holds no cached amount.
    EXPECT_EQ(DataCenter::Instance().Coin(), 200 + 50 + 130);
    EXPECT_TRUE(task.IsReviced);
    EXPECT_TRUE(Activity().GetDailyTaskData(9).IsReceived);
    EXPECT_EQ(claimed, std::vector<std::int64_t>{9});

    // Copies the current progress to LastProgress, both in the task and in the saved record.
    task.SyncLastProgress();
    EXPECT_EQ(task.LastProgress, 1);
    EXPECT_EQ(Activity().GetDailyTaskData(9).LastProgress, 1);
}

// Items are paid by the same claim as coins, and a type outside the five is dropped.
TEST_F(DailyATaskDataTest, ClaimingPaysTheItemsTooAndAnUnknownTypeNothing) {
    qmtest::LogCapture log;
    DailyATaskData task(DailyTaskRow{6, 1, "Items", 1, {3, 4, 5, 6}, {1, 2, 3, 9}}, true, {});
    EXPECT_EQ(task.Rewards, (std::vector<Reward>{{RewardType::Hint, 1}, {RewardType::Fan, 2}, {RewardType::lightning, 3}}));
    EXPECT_TRUE(log.Contains("unknown reward type 6"));
    // This is a reference, so it shows the counts after the claim, while the integers below are
    // copies taken before it.
    const auto& user = DataCenter::Instance().UserData();
    const int coins = DataCenter::Instance().Coin();
    const int hint = user.HintItemCount, fan = user.FanItemCount, dian = user.DianItemCount;
    task.RevicedAward();
    EXPECT_EQ(user.HintItemCount, hint + 1);
    EXPECT_EQ(user.FanItemCount, fan + 2);
    EXPECT_EQ(user.DianItemCount, dian + 3);
    EXPECT_EQ(DataCenter::Instance().Coin(), coins);
}

TEST_F(DailyATaskDataTest, CoinsByLevelsToGo) {
    // The cases are the two ends of each band, for example 7 and 10 for 100 coins, so a border
    // moved by one level fails. Outside 1 to 20 the function logs the number and gives 0.
    struct Case {
        int num, coins;
    } cases[] = {{1, 30}, {3, 30}, {4, 60}, {6, 60}, {7, 100}, {10, 100}, {11, 130},
                 {13, 130}, {14, 160}, {16, 160}, {17, 200}, {20, 200}};
    for (const auto& c : cases) EXPECT_EQ(DailyATaskData::CalculateCoinsFromLevelCount(c.num), c.coins) << c.num;
    qmtest::LogCapture log;
    EXPECT_EQ(DailyATaskData::CalculateCoinsFromLevelCount(21), 0);
    EXPECT_EQ(DailyATaskData::CalculateCoinsFromLevelCount(0), 0);
    EXPECT_TRUE(log.Contains("不在范围内 num == 21"));
}

TEST_F(DailyATaskDataTest, TheManagerAddsProgressOnlyWhileTasksAreUnlocked) {
    auto& mgr = DailyTaskMgr::Instance();
    // Both tasks are built as unlocked, so what holds the first call back is the unlock flag in
    // ActivitySaveData. No record may appear for task 1 until that is set, and progress for
    // MainLevel must not reach the DailyQuote task.
    mgr.TaskDatas()[DailyTaskType::MainLevel].emplace_back(DailyTaskRow{1, 1, "Pass 3 levels", 3, {1}, {50}}, true, DailyTaskData{});
    mgr.TaskDatas()[DailyTaskType::DailyQuote].emplace_back(DailyTaskRow{2, 2, "Quote", 1, {1}, {50}}, true, DailyTaskData{});
    mgr.AddProgress(DailyTaskType::MainLevel, 1);
    EXPECT_EQ(Activity().DailyTaskDataDic.count(1), 0u);

    Activity().SetDailyTaskUnlock(true);
    mgr.AddProgress(DailyTaskType::MainLevel, 2);
    EXPECT_EQ(Activity().GetDailyTaskData(1).Progress, 2);
    EXPECT_EQ(Activity().DailyTaskDataDic.count(2), 0u);
}

}  // namespace
