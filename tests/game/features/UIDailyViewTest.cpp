/*
 * Drives the daily challenge window, and the quote, task and home windows reached from it, with
 * the clock set to 09:30 on the last day of 2026. The tests write the shared daily records first,
 * open the window next, then step frames and read its texts, active objects, animator state and
 * report lines. Today's completion is either written straight into the records or earned by
 * swiping through the level. The timer, the managers and the data are singletons that outlive a
 * test, which is why setup and teardown initialise and shut down the managers in a fixed order.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "support/FixedClock.h"
#include "support/ScreenshotCheck.h"
#include "game/data/GlobalTimer.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/data/records/UserData.h"
#include "game/features/ActivityManager.h"
#include "game/features/DailyTaskMgr.h"
#include "game/features/QuotesList.h"
#include "game/features/UIDailyView.h"
#include "game/features/UIQuoteView.h"
#include "game/features/dailytask/UIDailyTaskView.h"
#include "game/screens/UIHomeView.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

class UIDailyViewTest : public qmtest::LevelFixture {
protected:
    // The base setup runs first. The task manager is left shut down, so a test that needs tasks
    // sets PassedClassicLevelID and then calls Init itself.
    void SetUp() override {
        LevelFixture::SetUp();
        GlobalTimer::Instance().Init();
        ActivityManager::Instance().Init();
        DailyTaskMgr::Instance().Deinit();
        reportLines_.clear();  // counted from here
    }
    // Windows are closed through the base fixture's manager_, so the base teardown comes last. The
    // task window goes before the daily view it opens over.
    void TearDown() override {
        // The unary plus turns each lambda into a plain function pointer. Without it the three
        // closures would have three different types and the braced list would not compile.
        for (auto close : {+[](UI::UIManager& m) { if (m.GetWindow<UIDailyTask>()) m.CloseWindow<UIDailyTask>(); },
                           +[](UI::UIManager& m) { if (m.GetWindow<UIDaily>()) m.CloseWindow<UIDaily>(); },
                           +[](UI::UIManager& m) { if (m.GetWindow<UIQuote>()) m.CloseWindow<UIQuote>(); }}) {
            close(*manager_);
        }
        // Two frames run after the closing calls, while the task manager is still up.
        Frames(2);
        DailyTaskMgr::Instance().Deinit();
        LevelFixture::TearDown();
    }
    static DailyChallengeData& Daily() { return DataCenter::Instance().DailyChallengeData(); }
    // Forty frames, two thirds of a second at 60 per second, let opening animations settle before
    // the picture is taken. The size check rejects a nearly empty file, and file_size throws if
    // none was written.
    void Shot(const std::string& name) {
        Frames(40);
        qmtest::SaveArtefactScreenshot(*presenter_, name);
        EXPECT_GT(std::filesystem::file_size(std::filesystem::path(QM_ARTEFACTS_DIR) / "screenshots" / name), 1000u);
    }
    // Today's level played through; the daily view it leads to, once shown.
    std::shared_ptr<UIDaily> PassTodaysLevel() {
        auto& level = Enter(Daily().DailyLevel, LevelMode::DailyChallenge);
        const WordMap& map = *level.GetWordMap();
        // Each line of the map is swiped with exactly the characters the map holds along it, so no
        // guess is wrong and the level ends by being solved.
        for (const auto& line : map.Lines) Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line));
        std::shared_ptr<UIDaily> daily;
        // Waits at most 1800 frames, 30 seconds of game time, and stops once the window both
        // exists and is visible. On a timeout the result may be null or a window not yet visible,
        // so callers assert both.
        for (int n = 0; n < 30 * 60 && !(daily && daily->IsVisible()); ++n) {
            Step();
            daily = manager_->GetWindow<UIDaily>();
        }
        return daily;
    }
    // Writes the records of a completed day without playing: completed, no longer new, and a
    // completion timestamp of now. The daily view reads these on opening, so call it before the
    // window is opened.
    void Done() {
        Daily().SetCompletedToday(true);
        Daily().SetIsNewLevel(false);
        Daily().AddCompletedTimestamps(GlobalTimer::GetTimestamp(DateTime::Now()));
    }

    // As a member, the clock is in place before SetUp initialises the timer. Half past nine fixes
    // the expected player count and leaves 14 hours 30 minutes of the day, and the date lets a
    // test cross into a new month and year at once.
    qmtest::FixedClock clock_{DateTime(2026, 12, 31, 9, 30, 0, DateTimeKind::Local)};
    engine::HeadlessRenderer backend_{1080, 2135};
    // Declared after the renderer because it is built on it; members are destroyed in reverse, so
    // the presenter goes first.
    std::unique_ptr<engine::ScreenPresenter> presenter_ = std::make_unique<engine::ScreenPresenter>(backend_);
};

TEST_F(UIDailyViewTest, ThePlayerCountGrowsWithTheDayFromItsHourBands) {
    // At midnight no minute has passed, so the sum is zero whatever the random draw.
    EXPECT_EQ(UIDailyView::CacleNumberOfPeople(0, 0), 0);
    for (int seed : {1, 2, 3}) {
        engine::Random::InitState(seed);
        const int n = UIDailyView::CacleNumberOfPeople(9, 30);
        // The bounds allow 10 to 19 people for each of the 540 minutes up to nine o'clock and 20
        // to 29 for each of the 30 minutes after it. That gives 5400 + 600 = 6000 at least and
        // 10260 + 870 = 11130 at most.
        EXPECT_GE(n, 540 * 10 + 30 * 20) << seed;
        EXPECT_LE(n, 540 * 19 + 30 * 29) << seed;
    }
}

TEST_F(UIDailyViewTest, TheOpenFaceShowsTheCountNeverBelowTheStoredOneAndABlankQuote) {
    Daily().SetIsNewLevel(true);
    // 20000 lies above the 11130 that can be computed for 09:30, so the stored count must win and
    // the text is exact despite the random draw.
    Daily().SetCompletedNumberToday(20000);
    auto daily = OpenVisible<UIDaily>();
    auto& view = *daily->View();
    EXPECT_EQ(view.TipTxt->GetText(), engine::Format(StringOf(75), 20000));
    EXPECT_FALSE(view.QuoteObj->ActiveSelf()) << "no day completed yet";
    EXPECT_TRUE(view.PlayDailyBtn->ActiveSelf());
    EXPECT_FALSE(view.PlayClassicBtn->ActiveSelf());
    const auto map = LevelDataManager::LoadRealWordMapConfig(Daily().DailyLevel, LevelMode::DailyChallenge);
    // An empty list of found words gives the discourse with its blanks still in it, which is what
    // an unplayed level shows.
    EXPECT_EQ(view.ContentTxt->GetText(), map.GetCurrentDiscourse({}));
    EXPECT_EQ(view.NameTxt->GetText(), "--" + map.Title);
    EXPECT_TRUE(view.Ani->GetCurrentAnimatorStateInfo(0).IsName("daily_start"));
    EXPECT_EQ(ReportCount("daily_pv"), 1);
    Shot("daily_open.png");

    manager_->CloseWindow<UIDaily>();
    // With nothing stored the computed count takes over. At 09:30 it is at least 6000, and the
    // window writes it back to the records, where the next line reads it.
    Daily().SetCompletedNumberToday(0);
    daily = OpenVisible<UIDaily>();
    EXPECT_GE(Daily().CompletedNumberToday, 6000) << "a larger count is stored";
    EXPECT_EQ(daily->View()->TipTxt->GetText(), engine::Format(StringOf(75), Daily().CompletedNumberToday));
}

// Found words show only from saved data of today's level that is not new.
TEST_F(UIDailyViewTest, TheQuoteShowsTheWordsFoundInTodaysSavedLevelOnly) {
    const auto map = LevelDataManager::LoadRealWordMapConfig(Daily().DailyLevel, LevelMode::DailyChallenge);
    ASSERT_FALSE(map.Lines.empty());
    auto& saved = DataCenter::Instance().DailyChallengeLevelData();
    // One found line is enough to make the filled discourse differ from the blank one.
    saved.FoundWordLines = {map.Lines.front()};
    struct Case {
        int levelID;
        bool isNew;
        bool shown;
    } cases[] = {{Daily().DailyLevel, false, true}, {Daily().DailyLevel + 1, false, false}, {Daily().DailyLevel, true, false}};
    // Only the first case matches today's level and is not new. The second fails on the level ID
    // alone and the third on the new flag alone, so each condition is tested by itself.
    for (const auto& c : cases) {
        saved.LevelID = c.levelID;
        Daily().SetIsNewLevel(c.isNew);
        auto daily = OpenVisible<UIDaily>();
        // Compares against the blank discourse: a different text means that found words were
        // filled in.
        EXPECT_EQ(daily->View()->ContentTxt->GetText() != map.GetCurrentDiscourse({}), c.shown) << c.levelID << c.isNew;
        manager_->CloseWindow<UIDaily>();
        Frames(2);
    }
}

TEST_F(UIDailyViewTest, RightAfterThePassTheWinPlaysAndTheQuoteTaskWindowFollows) {
    DataCenter::Instance().UserData().PassedClassicLevelID = 29;
    DailyTaskMgr::Instance().Init();
    Done();
    // No level is played here, so the quote task's progress is added by hand. Init has to come
    // first.
    DailyTaskMgr::Instance().AddProgress(DailyTaskType::DailyQuote, 1);
    auto daily = manager_->OpenWindow<UIDaily>();
    // Set after opening but before the window becomes visible, which is why OpenVisible is not
    // used. The same records without this flag play daily_start and open no task window.
    daily->IsCompelting = true;
    for (int n = 0; !daily->IsVisible() && n < 60; ++n) Step();
    EXPECT_TRUE(daily->View()->Ani->GetCurrentAnimatorStateInfo(0).IsName("daily_win"));
    EXPECT_TRUE(daily->View()->CompletedObj->ActiveSelf());
    EXPECT_TRUE(daily->View()->QuoteObj->ActiveSelf());
    Shot("daily_completed.png");
    daily->View()->OnButtonClick("btn_playClassic");  // waits for the task window
    EXPECT_EQ(ReportCount("classic_play_click daily"), 0);
    EXPECT_EQ(manager_->GetWindow<UIDailyTask>(), nullptr);
    // The task window is absent right after the click and present within these two seconds, so it
    // follows on its own, without another click.
    Frames(2 * 60);
    EXPECT_NE(manager_->GetWindow<UIDailyTask>(), nullptr);
    EXPECT_EQ(ReportCount("daily_tasks_pv daily"), 1);
    EXPECT_FALSE(DataCenter::Instance().ActivitySaveData().HasRedDotForDailyTaskIcon);
    Frames(60);
    Shot("daily_tasks.png");
}

// The whole road: today's level passed, the view shows the win and the
// finished quote task is claimed in its window.
TEST_F(UIDailyViewTest, PassingTodaysLevelEndsOnTheWinAndTheQuoteTaskIsClaimed) {
    DataCenter::Instance().UserData().PassedClassicLevelID = 29;
    DailyTaskMgr::Instance().Init();
    // Read before the level is played, so the final check counts whatever the whole road pays.
    const int coins = DataCenter::Instance().Coin();
    auto daily = PassTodaysLevel();
    ASSERT_TRUE(daily && daily->IsVisible());
    EXPECT_TRUE(daily->View()->Ani->GetCurrentAnimatorStateInfo(0).IsName("daily_win"));
    // Still waiting to be shown at this point; the opening of the task window clears it, as the
    // second check confirms.
    EXPECT_TRUE(DailyTaskMgr::Instance().DailyQuotePassShow());
    Frames(3 * 60);
    EXPECT_NE(manager_->GetWindow<UIDailyTask>(), nullptr);
    EXPECT_EQ(ReportCount("daily_tasks_pv daily"), 1);
    EXPECT_FALSE(DailyTaskMgr::Instance().DailyQuotePassShow()) << "received as the window opened";
    EXPECT_EQ(ReportCount("daily_tasks_reward_get 2"), 1);
    // A lower bound, because coins earned elsewhere on the way would also count.
    EXPECT_GE(DataCenter::Instance().Coin(), coins + 30);
}

// Back home through the daily view after today's win, then "Play": the next
// classic level starts whole, from a session the screens can see.
TEST_F(UIDailyViewTest, AfterTheDailyWinTheWayHomeAndPlayStartTheNextClassicLevel) {
    HomeTutorialsSeen(true, true, true);
    // Passing level 24 makes 25 the next classic level, the number expected at the end.
    DataCenter::Instance().PassClassicLevel(24);
    std::vector<std::int64_t> startedLevels;
    auto handle = BiReport::Instance().OnEvent.Add([&](const std::string& name, const BiParams& params) {
        if (name != "game_new_start") return;
        for (const auto& [key, value] : params) {
            // The parameter values are variants, and std::get throws if levelid is reported as
            // another type than a 64-bit integer.
            if (key == "levelid") startedLevels.push_back(std::get<std::int64_t>(value));
        }
    });
    auto daily = PassTodaysLevel();
    ASSERT_TRUE(daily && daily->IsVisible());
    Frames(4 * 60);  // the win and the quote task's window
    // The task window would lie over the daily view, so it is closed if it came up before the
    // return button is pressed.
    if (manager_->GetWindow<UIDailyTask>()) manager_->CloseWindow<UIDailyTask>();
    Frames(30);
    daily->View()->OnButtonClick("btn_Return");
    std::shared_ptr<UIHome> home;
    for (int n = 0; n < 120 && !(home && home->IsVisible()); ++n) {
        Step();
        home = manager_->GetWindow<UIHome>();
    }
    ASSERT_TRUE(home && home->IsVisible());
    Frames(30);
    home->View()->OnButtonClick("btn_Play");
    LevelManager* next = nullptr;
    // The level is fetched again after each step, as the running session can be replaced while the
    // screens change. The wait ends at Run or after 600 frames, ten seconds.
    for (int n = 0; n < 600 && !(next && next->LevelStatus() == LevelStatus::Run); ++n) {
        Step();
        next = GameApp::Instance().Level();
    }
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->LevelStatus(), LevelStatus::Run);
    EXPECT_EQ(next->LevelID(), 25);
    EXPECT_EQ(LevelManager::Instance(), next) << "the screens see the session that plays";
    ASSERT_NE(next->GetWordMap(), nullptr);
    EXPECT_FALSE(next->GetWordMap()->AnswerWords.empty());
    EXPECT_EQ(startedLevels.back(), 25);
    // A start reported with -1 fails the test even when a correct one follows it.
    EXPECT_EQ(std::count(startedLevels.begin(), startedLevels.end(), -1), 0);
    BiReport::Instance().OnEvent.Remove(handle);
}

TEST_F(UIDailyViewTest, LaterThatDayTheCompletedFaceCountsDownAndNoTaskWindowOpens) {
    DataCenter::Instance().UserData().PassedClassicLevelID = 29;
    DailyTaskMgr::Instance().Init();
    Done();
    DailyTaskMgr::Instance().AddProgress(DailyTaskType::DailyQuote, 1);
    // IsCompelting stays unset here. The day is done and the quote task has its progress, yet the
    // window plays its ordinary start.
    auto daily = OpenVisible<UIDaily>();
    EXPECT_TRUE(daily->View()->Ani->GetCurrentAnimatorStateInfo(0).IsName("daily_start"));
    const auto left = GlobalTimer::Instance().RemainingTime();
    EXPECT_EQ(daily->View()->TipTxt->GetText(), engine::Format(StringOf(76), left.Hours(), left.Minutes()));
    // Twice the wait within which the task window opens right after a win, so its absence is not a
    // matter of timing.
    Frames(4 * 60);
    EXPECT_EQ(manager_->GetWindow<UIDailyTask>(), nullptr);
    manager_->CloseWindow<UIDaily>();

    // Within the last hour it counts minutes and seconds.
    clock_->Set(DateTime(2026, 12, 31, 23, 30, 0, DateTimeKind::Local).ToUniversalTime());
    Frames(2);
    daily = OpenVisible<UIDaily>();
    // At 23:30 half an hour is left, so the text changes from string 76 with hours and minutes to
    // string 77 with minutes and seconds.
    const auto last = GlobalTimer::Instance().RemainingTime();
    EXPECT_EQ(daily->View()->TipTxt->GetText(), engine::Format(StringOf(77), last.Minutes(), last.Seconds()));
}

TEST_F(UIDailyViewTest, ANewDayWhileOpenShowsTheNewChallenge) {
    Done();
    auto daily = OpenVisible<UIDaily>();
    EXPECT_TRUE(daily->View()->CompletedObj->ActiveSelf());
    clock_->Set(DateTime(2027, 1, 1, 0, 0, 5, DateTimeKind::Local).ToUniversalTime());
    // The action is invoked by hand and no frame is stepped before the checks, so the open view
    // has to refresh within the call itself.
    GlobalTimer::Instance().NewDayAction.Invoke();
    EXPECT_FALSE(Daily().CompletedToday);
    EXPECT_FALSE(daily->View()->CompletedObj->ActiveSelf());
    EXPECT_TRUE(daily->View()->PlayDailyBtn->ActiveSelf());
    // Five seconds past midnight is still hour 0, minute 0, for which the computed count is 0.
    EXPECT_EQ(daily->View()->TipTxt->GetText(), engine::Format(StringOf(75), 0)) << "no minute of the day gone";
    // One report from the opening and one from the change of day.
    EXPECT_EQ(ReportCount("daily_pv"), 2);
}

TEST_F(UIDailyViewTest, TheQuotesListShowsTheQuotesNewestFirstAndLeadsBack) {
    Done();
    // Stored newest first, and the list is expected to keep that order.
    DataCenter::Instance().QuoteDatas = {{"December 31st, 2026", "Newest quote.", "--A"},
                                         {"December 30th, 2026", "Older quote.", "--B"}};
    auto daily = OpenVisible<UIDaily>();
    daily->View()->OnButtonClick("btn_Quote");
    Frames(2);
    EXPECT_FALSE(Daily().QuoteRedDot);
    auto quote = manager_->GetWindow<UIQuote>();
    ASSERT_NE(quote, nullptr);
    for (int n = 0; !quote->IsVisible() && n < 60; ++n) Step();
    Frames(3);
    // The number in the report line matches the two quotes stored above.
    EXPECT_EQ(ReportCount("quotes_pv 2"), 1);
    auto* list = quote->View()->QuotesList;
    ASSERT_NE(list->Data, nullptr);
    ASSERT_EQ(list->Data->size(), 2u);
    EXPECT_EQ(list->Data->front().quote, "Newest quote.");
    Shot("quotes.png");
    quote->View()->OnButtonClick("btn_Return");
    Frames(2);
    EXPECT_EQ(manager_->GetWindow<UIQuote>(), nullptr);
    EXPECT_NE(manager_->GetWindow<UIDaily>(), nullptr);
}

}  // namespace
