/*
 * Checks how the daily tasks are made, counted, saved, paid and shown, against a clock that moves
 * only when a test moves it. A test writes the player's level and save through Newest and
 * Activity, calls Made to build the day's tasks, then adds progress and reads the tasks back. The
 * save outlives the manager's Deinit, so calling Made again rebuilds the same day, while a refresh
 * time of 0 forces a new one. Tests of the window and the buttons can skip this and fill TaskDatas
 * by hand.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "support/FixedClock.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/ActivityManager.h"
#include "game/features/DailyTaskMgr.h"
#include "engine/scene/Scene.h"
#include "game/features/DailyNewCtrl.h"
#include "game/features/dailytask/DailyTaskIconCtrl.h"
#include "game/features/dailytask/DailyTaskItem.h"
#include "game/features/dailytask/UIDailyTaskView.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The clock starts at ten in the morning of 31 December 2026, so one day's advance also crosses
// into a new month and year.
class DailyTaskMgrTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        ActivityManager::Instance().Init();
        // Drops tasks built so far, so each test picks its level first and then builds its own
        // set.
        DailyTaskMgr::Instance().Deinit();
        reportLines_.clear();  // counted from here
    }
    void TearDown() override {
        // The window reads its tasks from the manager, so it closes and gets two frames to go
        // before the manager is taken down.
        if (manager_->GetWindow<UIDailyTask>()) manager_->CloseWindow<UIDailyTask>();
        Frames(2);
        DailyTaskMgr::Instance().Deinit();
        LevelFixture::TearDown();
    }
    static ActivitySaveData& Activity() { return DataCenter::Instance().ActivitySaveData(); }
    // Takes the level the player is at, so one less is stored as passed: Newest(5) stores 4.
    static void Newest(int n) { DataCenter::Instance().UserData().PassedClassicLevelID = n - 1; }
    // Returns the one shared manager, so references from two calls are the same object.
    static DailyTaskMgr& Made() {
        auto& mgr = DailyTaskMgr::Instance();
        mgr.Init();
        return mgr;
    }
    // Keeps the manager's order, so comparing with a list checks the order of the tasks as well as
    // which ones exist.
    static std::vector<int> Ids(DailyTaskMgr& mgr) {
        std::vector<int> ids;
        for (auto* t : mgr.GetAllTaskDatas()) ids.push_back(t->Id);
        return ids;
    }

    // A member is built before SetUp runs, so the managers started there already read the fixed
    // time.
    qmtest::FixedClock clock_{DateTime(2026, 12, 31, 10, 0, 0, DateTimeKind::Local)};
};

// At level 5 the feature is still locked. With no tasks at all IsAllCompleted is true, so it can't
// be read as proof that something was done.
TEST_F(DailyTaskMgrTest, BelowLevelSixNothingIsMadeAndNothingCounts) {
    Newest(5);
    auto& mgr = Made();
    EXPECT_FALSE(Activity().IsDailyTaskUnlock);
    EXPECT_TRUE(Ids(mgr).empty());
    EXPECT_TRUE(mgr.IsAllCompleted());
    mgr.AddProgress(DailyTaskType::MainLevel, 1);
    EXPECT_TRUE(Activity().DailyTaskDataDic.empty());
}

// Whether a level task fits depends on the levels after the newest one, m - newest. At m - 5 that
// leaves 5, too few for the task of 8 but enough for the one of 5. At m - 4 it leaves 4 and both
// go.
TEST_F(DailyTaskMgrTest, TheTableDecidesTheDayAndTheQuoteTaskWaitsForLevel25) {
    const int m = LevelDataManager::GetMaxClassicLevelID();
    struct Case {
        int newest;
        std::vector<int> ids;
        bool quoteUnlocked;
    } cases[] = {
        {10, {1, 2, 3, 4, 5}, false},
        {30, {1, 2, 3, 4, 5}, true},
        {m - 5, {1, 2, 3, 4}, true},  // 8 levels are not left: the second level task goes
        {m - 4, {1, 2, 4}, true},     // nor the 5 that target words need
    };
    for (const auto& c : cases) {
        // Without this the next case would count as the same day and rebuild the previous case's
        // tasks from the save.
        Activity().SetDailyTaskRefreshTime(0);  // a day ago
        Newest(c.newest);
        auto& mgr = Made();
        EXPECT_EQ(Ids(mgr), c.ids) << c.newest;
        auto& quote = mgr.TaskDatas()[DailyTaskType::DailyQuote].front();
        EXPECT_EQ(quote.IsUnLock, c.quoteUnlocked) << c.newest;
        // A locked task is in the list but takes no progress, so the quote task stays at 0 for
        // level 10 and reaches 1 for the others.
        mgr.AddProgress(DailyTaskType::DailyQuote, 1);
        EXPECT_EQ(quote.Progress, c.quoteUnlocked ? 1 : 0) << c.newest;
        DailyTaskMgr::Instance().Deinit();
    }
    // At the last place there is none left to unlock, so task 4 drops out. Level 10 otherwise
    // gives all five, as in the first case.
    DataCenter::Instance().CurrentBgSetId =
        static_cast<int>(GameFramework::Config::ConfigTables::Instance().BgSetTable().size());
    Activity().SetDailyTaskRefreshTime(0);
    Newest(10);
    EXPECT_EQ(Ids(Made()), (std::vector<int>{1, 2, 3, 5})) << "no place after the last";
}

TEST_F(DailyTaskMgrTest, TheSameDayRebuildsFromTheSaveAndSkipsAnIdTheTableLost) {
    Newest(30);
    auto& mgr = Made();
    mgr.AddProgress(DailyTaskType::MainLevel, 2);
    Activity().SetDailyTaskData(99, 4);  // a task the table no longer holds
    // Throws away the tasks in memory, so the progress of 2 found below can only have come from
    // the save.
    DailyTaskMgr::Instance().Deinit();

    qmtest::LogCapture log;
    auto& again = Made();
    EXPECT_EQ(Ids(again), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(again.TaskDatas()[DailyTaskType::MainLevel].front().Progress, 2);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("daily task 99"));

    // The next day makes a fresh set, progress back to 0.
    clock_->Advance(engine::TimeSpan::FromHours(24));
    // 24 hours lead to 1 January. The new day resets progress, drops the unknown id 99 from the
    // save and sets the icon's red dot.
    again.NewDailyAction();
    EXPECT_EQ(again.TaskDatas()[DailyTaskType::MainLevel].front().Progress, 0);
    EXPECT_EQ(Activity().DailyTaskDataDic.count(99), 0u);
    EXPECT_TRUE(Activity().HasRedDotForDailyTaskIcon);
}

// Progress is added one type at a time to show which query each finished task turns on.
TEST_F(DailyTaskMgrTest, TheQueriesFollowFinishedUnclaimedTasks) {
    Newest(30);
    auto& mgr = Made();
    EXPECT_FALSE(mgr.MainLevelPassShow(false));
    mgr.AddProgress(DailyTaskType::NewPlace, 1);
    EXPECT_TRUE(mgr.NewPlaceUnlockShow());
    // Three levels finish task 1 but not the task of eight, and one finished task of a type is
    // enough for its query.
    mgr.AddProgress(DailyTaskType::MainLevel, 3);
    EXPECT_TRUE(mgr.MainLevelPassShow(false));
    EXPECT_FALSE(mgr.MainLevelPassShow(true)) << "the new place's window comes first";
    mgr.AddProgress(DailyTaskType::DailyQuote, 1);
    EXPECT_TRUE(mgr.DailyQuotePassShow());
    // Finished isn't completed: the rewards here are still unclaimed.
    EXPECT_FALSE(mgr.IsAllCompleted());
}

// Tasks 2 and 5 pay an item besides coins: both are paid by one claim.
TEST_F(DailyTaskMgrTest, TheWindowPaysEveryFinishedTaskFirstThenPlaysTheClaimsInTurn) {
    Newest(30);
    auto& mgr = Made();
    mgr.AddProgress(DailyTaskType::DailyQuote, 1);
    // Both level tasks count the same eight levels: task 1 asks for 3 and task 5 for 8. With the
    // quote task that makes three to claim.
    mgr.AddProgress(DailyTaskType::MainLevel, 8);
    const auto& user = DataCenter::Instance().UserData();
    const int coins = DataCenter::Instance().Coin();
    const int hints = user.HintItemCount;
    const int fans = user.FanItemCount;
    auto window = OpenVisible<UIDailyTask>();
    Step();
    // 50, 30 and 100 coins, 180 together, are in the account after one step, long before the
    // claims have finished playing. Closing the game during the animation therefore costs the
    // player nothing.
    EXPECT_EQ(DataCenter::Instance().Coin(), coins + 50 + 30 + 100);
    EXPECT_EQ(user.HintItemCount, hints + 1);
    EXPECT_EQ(user.FanItemCount, fans + 1);
    for (const char* id : {"daily_tasks_reward_get 1", "daily_tasks_reward_get 2", "daily_tasks_reward_get 5"}) {
        EXPECT_EQ(ReportCount(id), 1) << id;
    }
    EXPECT_FALSE(window->View()->IsCanClick);
    window->View()->OnButtonClick("btn_Return");  // ignored during the claims
    // Thirty seconds of frames let the claims play out one after the other until the window takes
    // clicks again.
    Frames(60 * 30);
    EXPECT_TRUE(window->View()->IsCanClick);
    EXPECT_EQ(manager_->GetWindow<UIDailyTask>(), window);

    // Task 5 (7... here 8 of 8) and task 1 at 8 of 3 show a capped, full bar.
    auto* first = window->Items().front();
    EXPECT_EQ(first->Data()->Id, 1);
    // The stored progress is 8, but the text is cut to the target and the bar to 1.
    EXPECT_EQ(first->ProgressTxt->GetText(), "3/3");
    EXPECT_FLOAT_EQ(first->ProgressSld->Value(), 1.0f);

    window->View()->OnButtonClick("btn_Return");
    Frames(60);
    EXPECT_EQ(manager_->GetWindow<UIDailyTask>(), nullptr);
    // Exactly one close report: the press made during the claims sent none.
    EXPECT_EQ(ReportCount("dlg_close dlg_click"), 1);
}

// The tasks are put straight into the manager, so the number of rows can be chosen freely.
TEST_F(DailyTaskMgrTest, TheBackgroundFitsTheRows) {
    auto& mgr = DailyTaskMgr::Instance();
    const GameFramework::Config::DailyTaskRow row{1, 1, "Pass 3 levels", 3, {1}, {50}};
    for (int n : {1, 4, 5}) {
        mgr.TaskDatas().clear();
        for (int i = 0; i < n; ++i) {
            // A copy per row, because each task needs its own id while the rest stays alike.
            auto r = row;
            r.Id = i + 1;
            mgr.TaskDatas()[DailyTaskType::MainLevel].emplace_back(r, true, DailyTaskData{});
        }
        auto window = OpenVisible<UIDailyTask>();
        const float full = 1200.0f;
        // Four rows fill the window, so 4 and 5 both give 1200. A single row gives 1200 - 621 =
        // 579.
        EXPECT_FLOAT_EQ(window->View()->BgTrs->SizeDelta().y, n >= 4 ? full : full - 621.0f) << n;
        manager_->CloseWindow<UIDailyTask>();
        Frames(2);
    }
}

// The row pairs types {1, 9, 1} with amounts {10, 5, 20}. Type 9 is unknown and dropped with one
// error, which leaves two rewards of type 1. The repeat is kept in the data and logged when the
// window shows it.
TEST_F(DailyTaskMgrTest, ABadRewardIsNeitherShownNorPaidAndARepeatedTypeShowsOnce) {
    auto& mgr = DailyTaskMgr::Instance();
    qmtest::LogCapture log;
    mgr.TaskDatas()[DailyTaskType::MainLevel].emplace_back(
        GameFramework::Config::DailyTaskRow{7, 1, "Odd", 1, {1, 9, 1}, {10, 5, 20}}, true, DailyTaskData{});
    EXPECT_EQ(mgr.TaskDatas()[DailyTaskType::MainLevel].front().Rewards.size(), 2u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    OpenVisible<UIDailyTask>();
    EXPECT_TRUE(log.Contains("有相同的奖励类型，请检查配置表!!!"));
}

// The task button without tasks hides once unlocked; the home's daily marker
// waits for level 25.
TEST_F(DailyTaskMgrTest, TheButtonsMarks) {
    auto* button = engine::GameObject::CreateUI("btn_DailyTask");
    auto* lock = engine::GameObject::CreateUI("Lock", button->GetTransform());
    auto* icon = button->AddComponent<DailyTaskIconCtrl>();
    icon->LockObj = lock;
    icon->SetData(false);
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_TRUE(button->ActiveSelf());
    // SetData(true) looks at the task list, so it's emptied first to reach the case of an unlocked
    // button with nothing to offer.
    DailyTaskMgr::Instance().TaskDatas().clear();
    icon->SetData(true);
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_FALSE(button->ActiveSelf()) << "nothing left to do today";

    auto* daily = engine::GameObject::CreateUI("btn_Daily");
    auto* fresh = engine::GameObject::CreateUI("New", daily->GetTransform());
    auto* dot = engine::GameObject::CreateUI("RedDot", daily->GetTransform());
    // One level on each side of the limit.
    for (int newest : {24, 25}) {
        Newest(newest);
        // Each level gets a fresh copy, so the marker starts anew. Its children are looked up in
        // the copy, because the originals belong to the template.
        auto* copy = engine::Instantiate(daily);
        auto* marker = copy->AddComponent<DailyNewCtrl>();
        marker->NewObj = copy->GetTransform()->Find("New")->GetGameObject();
        marker->RedDotObj = copy->GetTransform()->Find("RedDot")->GetGameObject();
        Step();
        EXPECT_EQ(marker->NewObj->ActiveSelf(), newest >= 25) << newest;
        EXPECT_FALSE(marker->RedDotObj->ActiveSelf()) << newest;
    }
    (void)fresh;
    (void)dot;
}

}  // namespace
