/*
 * Runs the word brain activity from counting words to paying rungs, with its window, help screen,
 * icons and the settle chain. Its state lives in the saved activity and user records: tests set it
 * through SetState and then let the manager or an opened window act on it. Time comes from a wall
 * clock that moves only when a test moves it, so end times can be compared exactly. Custom ladders
 * are loaded before Make starts the manager. Reports are kept as text lines, whose count and order
 * show which rungs were paid.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/WallClock.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/data/GlobalTimer.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/ActivityManager.h"
#include "game/features/wordbrain/UIWordBrainHelpView.h"
#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/features/wordbrain/WBDoubleCtrl.h"
#include "game/features/wordbrain/WBGuideButtonClick.h"
#include "game/features/wordbrain/WBPathsCtrl.h"
#include "game/features/wordbrain/WordBrainProp.h"
#include "game/features/wordbrain/WordBrainSettleIconCtrl.h"
#include "game/screens/UIHomeView.h"
#include "game/screens/UILevelMainView.h"
#include "game/screens/UISettleView.h"
#include "game/services/AdManager.h"
#include "game/ui/shell/ToastManager.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::ManualWallClock;
using engine::TimeSpan;
using engine::WallClock;
using Type = WordBrainRewardType;

// Clock ticks in one second. End times are saved as absolute ticks, so five minutes from now is
// Now() + 300 * kSecond.
constexpr std::int64_t kSecond = 10'000'000;

// Word brain in group B on a fixed clock, with the shipped ladder
// (10: 20 coins, 25: a hint, 45: 5 min double, 70: a fan and 30 coins,
// 100: a lightning and 50 coins).
class WordBrainTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        HomeTutorialsSeen(true, true, true);
        // In place before the timer and the services start, so they begin on this clock. Starting
        // at ten in the morning keeps the tests that advance by seconds within one day.
        clock_ = std::make_shared<ManualWallClock>(DateTime(2026, 12, 31, 10, 0, 0, DateTimeKind::Local));
        WallClock::SetCurrent(clock_);
        GlobalTimer::Instance().Init();
        StartServices({{"word_brain_list", Plinthar::ExperimentGroup::B}});
        // Takes down whatever manager exists by now, so that Make starts one under group B and
        // after the test has loaded its own ladder.
        ActivityManager::Instance().Deinit();
        handle_ = BiReport::Instance().OnEvent.Add(
            [this](const std::string& name, const BiParams& params) { events_.push_back(ReportLine(name, params)); });
    }
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(handle_);
        manager_->CloseWindow<UIWordBrain>();
        manager_->CloseWindow<UIWordBrainHelp>();
        Frames(2 * 60);
        ToastManager::Instance().Deinit();
        ActivityManager::Instance().Deinit();
        LevelFixture::TearDown();
        // Done last, because the steps above may still ask for the time. Passing nullptr lets go
        // of the manual clock, so the next test does not inherit it.
        WallClock::SetCurrent(nullptr);
    }

    // The manager as start-up makes it, for a player past `passed`.
    WordBrainMgr& Make(int passed = 19) {
        // Set before Init, so the manager starts with the player's level already known; 10, as the
        // unlock test passes, leaves the activity locked.
        DataCenter::Instance().UserData().PassedClassicLevelID = passed;
        ActivityManager::Instance().Init();
        auto* mgr = ActivityManager::Instance().WordBrain();
        EXPECT_NE(mgr, nullptr);
        return *mgr;
    }
    static ActivitySaveData& Saved() { return DataCenter::Instance().ActivitySaveData(); }
    static UserData& User() { return DataCenter::Instance().UserData(); }
    static std::int64_t Now() { return DateTime::Now().Ticks(); }

    // level is the number of rungs already paid, so 3 makes the fourth rung the next one.
    // lastPanel is the score the window last played up to. The casts narrow to the types the
    // setters are given, 16 bits for the scores and 8 for the level.
    void SetState(int score, int level, int lastPanel) {
        Saved().SetWordBrainTotalWords(static_cast<std::uint16_t>(score));
        Saved().SetWordBrainRewardLevel(static_cast<std::uint8_t>(level));
        Saved().SetWordBrainLastScoreRecord(static_cast<std::uint16_t>(lastPanel));
    }

    std::shared_ptr<UIWordBrain> Open(bool settle = false) {
        auto window = manager_->OpenWindow<UIWordBrain>();
        window->SetData(settle);
        // A window still not visible after 30 frames fails the check below, but is returned all
        // the same.
        for (int i = 0; i < 30 && !window->IsVisible(); ++i) Step();
        EXPECT_TRUE(window->IsVisible());
        return window;
    }
    void RunUntil(const std::function<bool()>& done, int limit = 30 * 60) {
        for (int n = 0; !done() && n < limit; ++n) Step();
    }
    void PlayOut(const std::shared_ptr<UIWordBrain>& window) {
        Step();
        // Also ends when the view is gone, so a window closed during play does not leave the loop
        // reading a missing view.
        RunUntil([&] { return !window->View() || !window->View()->IsPlaying; });
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events_) {
            // rfind from position 0 can match only at the very start, which makes this a prefix
            // test. Matches keep the order in which they were reported, and the tests use that to
            // check the order of payment.
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        }
        return out;
    }

    std::shared_ptr<ManualWallClock> clock_;
    std::vector<std::string> events_;
    engine::EventHandle handle_ = 0;
};

TEST_F(WordBrainTest, ScoreCountsOnlyOnceUnlockedAndTwiceInADoublePeriod) {
    auto& mgr = Make(10);
    EXPECT_FALSE(mgr.IsUnlock());
    // The word is dropped, not kept for later: after the unlock below, the first counted word
    // brings the score to 1.
    mgr.AddScore(1);
    EXPECT_EQ(mgr.Score(), 0) << "no score below level 15";

    Enter(15);
    EXPECT_TRUE(mgr.IsUnlock()) << "the first load above level 14 unlocks";
    EXPECT_EQ(mgr.CacheScore, 0);
    mgr.AddScore(1);
    EXPECT_EQ(mgr.Score(), 1);

    // A word in the double period adds two points, 1 + 2 = 3. After 61 seconds the 60-second
    // period is over and the next word adds one, giving 4. CacheScore ends at 3 because it counts
    // the words and not the points.
    Saved().SetWordBrainHasDoubleScore(Now() + 60 * kSecond);
    mgr.AddScore(1);
    EXPECT_EQ(mgr.Score(), 3);
    clock_->Advance(TimeSpan::FromSeconds(61));
    mgr.AddScore(1);
    EXPECT_EQ(mgr.Score(), 4);
    EXPECT_EQ(mgr.CacheScore, 3);
}

TEST_F(WordBrainTest, EachRewardTypeGrantsWhatItSays) {
    struct Case {
        Type type;
        int count;
        std::function<void()> check;
    };
    // The checks compare against the stock taken here, so they hold whatever the player starts
    // with.
    const int coins = DataCenter::Instance().Coin();
    const int hints = User().HintItemCount;
    const int fans = User().FanItemCount;
    const int dians = User().DianItemCount;
    const std::vector<Case> cases = {
        {Type::Coin, 20, [&] { EXPECT_EQ(DataCenter::Instance().Coin(), coins + 20); }},
        {Type::HintCount, 2, [&] { EXPECT_EQ(User().HintItemCount, hints + 2); }},
        {Type::FanCount, 3, [&] { EXPECT_EQ(User().FanItemCount, fans + 3); }},
        {Type::LightningCount, 4, [&] { EXPECT_EQ(User().DianItemCount, dians + 4); }},
        {Type::DoubleScroe, 300,
         [&] {
             EXPECT_EQ(Saved().WordBrainDoubleTimeString, "5min");
             EXPECT_EQ(Saved().WordBrainHasDoubleScore, Now() + 300 * kSecond);
         }},
    };
    // One rung for each case: ids from 1, targets 10, 20 and on to 50, and a single reward in
    // brackets. The two leading lines give the column names and their types.
    std::string rows = "Id,Target,RewardTypes,RewardCount\nint,int,int[],int[]\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        rows += std::to_string(i + 1) + "," + std::to_string(10 * (i + 1)) + ",[" + std::to_string(static_cast<int>(cases[i].type)) +
                "],[" + std::to_string(cases[i].count) + "]\n";
    }
    GameFramework::Config::ConfigTables::Instance().LoadWordBrain(rows);
    auto& mgr = Make();
    // A score of 100 is past the last target, 50, so each turn of the loop finds its rung reached
    // without earning more.
    SetState(100, 0, 0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(cases[i].type));
        // SetReward pays the rung at the current level and RewardLevelUp then moves past it. At
        // level 0 the coins are paid; the level becomes 1, and the next turn pays the hints.
        mgr.SetReward();
        mgr.RewardLevelUp();
        cases[i].check();
        EXPECT_EQ(Count("word_brain_reward_get " + std::to_string(i + 1)), 1);
    }
    EXPECT_TRUE(Starting("coin_change word_brain_coins").size() == 1u);
    EXPECT_TRUE(mgr.IsCompleted());
    EXPECT_FALSE(mgr.HasReward()) << "a paid-out ladder has nothing more to pay";
    // With no rung left there is no target, which -1 stands for. The SetReward that follows has to
    // end without paying.
    EXPECT_EQ(mgr.TargetScore(), -1);
    mgr.SetReward();
    EXPECT_EQ(DataCenter::Instance().Coin(), coins + 20) << "no rung is paid twice";
}

TEST_F(WordBrainTest, BuffsRunFromNowAndASecondOneReplacesTheEndTime) {
    // A bar separates several rewards in one cell: the second rung grants 301 for 60 seconds and
    // 302 for 300. The third holds type 9, which is answered with a log line.
    GameFramework::Config::ConfigTables::Instance().LoadWordBrain(
        "Id,Target,RewardTypes,RewardCount\nint,int,int[],int[]\n1,5,[301],[300]\n2,6,[301|302],[60|300]\n3,7,[9],[1]\n");
    auto& mgr = Make();
    SetState(10, 0, 0);
    mgr.SetReward();
    mgr.RewardLevelUp();
    EXPECT_EQ(User().GetWordBrainItemCountdown(Type::HintBuy), Now() + 300 * kSecond);
    // 200 of the first 300 seconds are left now. The second grant moves the end to 60 seconds from
    // now, which shortens the buff; adding them up would give 260.
    clock_->Advance(TimeSpan::FromSeconds(100));
    mgr.SetReward();
    mgr.RewardLevelUp();
    EXPECT_EQ(User().GetWordBrainItemCountdown(Type::HintBuy), Now() + 60 * kSecond) << "replaced, not extended";
    EXPECT_TRUE(mgr.HasBuffFromItem(Type::HintUse));

    qmtest::LogCapture log;
    mgr.SetReward();
    EXPECT_TRUE(log.Contains("9 ???"));

    // The level reads the buffs: half price for a hint, two words a tap.
    User().FreeHintItemUsed = true;
    // With the free hint used and no hint items in stock, the press has to be paid in coins: 1000
    // falls to 900 at the halved price of 100.
    User().HintItemCount = 0;
    User().CoinCount = 1000;
    auto& level = Enter(15);
    auto main = manager_->GetWindow<UILevelMain>();
    Step(0.6);
    main->View()->OnButtonClick("Hint");
    Step();
    EXPECT_EQ(DataCenter::Instance().Coin(), 900);
    EXPECT_EQ(level.GetHintAnswerLines().size(), 2u);
    EXPECT_EQ(Starting("coin_change word_brain_hint_coins -100").size(), 1u);

    // Only the 60-second buff has run out here; the one granted for 300 seconds has 239 left.
    clock_->Advance(TimeSpan::FromSeconds(61));
    EXPECT_FALSE(mgr.HasBuffFromItem(Type::HintBuy));
    EXPECT_EQ(User().GetWordBrainItemCountdown(Type::HintBuy), 0) << "a passed buff is cleared";
}

TEST_F(WordBrainTest, ANewDayResetsScoreAndRungsButKeepsRunningBuffs) {
    auto& mgr = Make();
    SetState(30, 2, 25);
    Saved().SetWordBrainAddedWords(30);
    // Ends two days from now, so it is still running after the clock jumps ahead by about 14
    // hours.
    User().SetWordBrainItemCountdown(Type::FanUse, Now() + 86400LL * 2 * kSecond);
    clock_->Set(DateTime(2027, 1, 1, 0, 1, 1, DateTimeKind::Local));
    // Run by hand after the clock has moved, so the change of day is handled before the checks.
    GlobalTimer::Instance().Update();
    EXPECT_EQ(mgr.Score(), 0);
    EXPECT_EQ(mgr.RewardLevel(), 0);
    EXPECT_EQ(mgr.LastScore(), 0);
    EXPECT_EQ(mgr.LastPanelScore(), 0);
    // The dot shows although the score is 0 and no rung is reached, so on a new day it does not
    // depend on a waiting reward.
    EXPECT_TRUE(mgr.HasRedDot());
    EXPECT_TRUE(mgr.HasBuffFromItem(Type::FanUse));
}

TEST_F(WordBrainTest, TheLadderIsReadInTargetOrder) {
    // Rows out of order, as a table may hold them.
    GameFramework::Config::ConfigTables::Instance().LoadWordBrain(
        "Id,Target,RewardTypes,RewardCount\nint,int,int[],int[]\n1,25,[1],[1]\n2,10,[2],[60]\n3,45,[1],[1]\n");
    auto& mgr = Make();
    struct Case {
        int score, lower, upper, index;
    };
    // lower is the last target reached and upper the next one, in the sorted order 10, 25, 45. A
    // score equal to a target belongs to the stretch after it, so 10 gives 10 to 25 at index 1.
    // From 45 on there is no next target and all three values are -1.
    for (const auto& c : std::vector<Case>{{0, 0, 10, 0}, {9, 0, 10, 0}, {10, 10, 25, 1}, {30, 25, 45, 2}, {45, -1, -1, -1}, {99, -1, -1, -1}}) {
        const auto [lower, upper, index] = mgr.GetGetingRewardScoreExtent(c.score);
        EXPECT_EQ(lower, c.lower) << c.score;
        EXPECT_EQ(upper, c.upper) << c.score;
        EXPECT_EQ(index, c.index) << c.score;
    }
    EXPECT_EQ(mgr.MaxScore(), 45);
    // Level 1 marks the rung at 10, which holds the double reward, as paid. The same score with
    // level 0 further down makes it due again.
    SetState(15, 1, 0);
    // 15 is 5 points into the stretch from 10 to 25, which is 15 long, so the progress is one
    // third.
    EXPECT_FLOAT_EQ(mgr.GetTargetProgress(), 5.0f / 15.0f);
    EXPECT_FALSE(mgr.HasDoubleRewardInGeting()) << "the double rung is paid";
    SetState(15, 0, 0);
    EXPECT_TRUE(mgr.HasDoubleRewardInGeting());
    EXPECT_TRUE(mgr.HasReward());
}

TEST_F(WordBrainTest, AnEmptyTableLeavesNoRungs) {
    GameFramework::Config::ConfigTables::Instance().LoadWordBrain("Id,Target,RewardTypes,RewardCount\nint,int,int[],int[]\n");
    // Capturing starts before Make, because the one expected error is logged while the manager
    // starts without rows.
    qmtest::LogCapture log;
    auto& mgr = Make();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(mgr.IsCompleted());
    EXPECT_EQ(mgr.MaxScore(), 0);
    EXPECT_FALSE(mgr.HasReward());
    EXPECT_FALSE(mgr.HasDoubleRewardInGeting());
    // With no rungs the ladder already counts as completed, so paying and moving up must both
    // leave the level at 0.
    mgr.SetReward();
    mgr.RewardLevelUp();
    EXPECT_EQ(mgr.RewardLevel(), 0);
}

TEST_F(WordBrainTest, OpeningPlaysEachReachedRungOnceInOrder) {
    auto& mgr = Make();
    // 30 words reach the rungs at 10 and 25 but not the one at 45, so a single opening has exactly
    // two rungs to pay.
    SetState(30, 0, 0);
    const int coins = DataCenter::Instance().Coin();
    const int hints = User().HintItemCount;
    auto window = Open();
    EXPECT_TRUE(window->View()->IsPlaying);
    window->View()->OnButtonClick("btn_Close");
    // Gives the close press time to take effect, so a window still shown afterwards has really
    // ignored it.
    Step(0.6);
    EXPECT_TRUE(window->IsShown()) << "clicks wait for the rewards";
    PlayOut(window);
    EXPECT_EQ(Starting("word_brain_reward_get"), (std::vector<std::string>{"word_brain_reward_get 1", "word_brain_reward_get 2"}));
    EXPECT_EQ(mgr.RewardLevel(), 2);
    EXPECT_EQ(DataCenter::Instance().Coin(), coins + 20);
    EXPECT_EQ(User().HintItemCount, hints + 1);
    EXPECT_EQ(mgr.LastPanelScore(), 30);
    auto& view = *window->View();
    EXPECT_TRUE(view.PropCtrls[0]->CompletedObj->ActiveSelf());
    EXPECT_TRUE(view.PropCtrls[1]->CompletedObj->ActiveSelf());
    EXPECT_FALSE(view.PropCtrls[2]->CompletedObj->ActiveSelf());
    EXPECT_FLOAT_EQ(view.PathsCtrl->Width(1), WBPathsCtrl::LitWidth);
    // 5 of the 20 words between 25 and 45 are found, so the third bar is a quarter full. The tip
    // counts the rest, 45 - 30 = 15.
    EXPECT_NEAR(view.PropCtrls[2]->Progress(), 5.0f / 20.0f, 1e-4);
    EXPECT_EQ(view.TipTxt->GetText(), "Find 15 more words for the next reward.");
    EXPECT_FALSE(Saved().HasRedDotForWordBrainIcon);
    EXPECT_TRUE(Saved().IsWordBrainGuideShow);

    Step(0.6);
    window->View()->OnButtonClick("btn_Close");
    RunUntil([&] { return !window->IsShown(); }, 120);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(Count("dlg_close dlg_click"), 1);

    // This opening starts with two rungs paid and a last panel score of 30, equal to the score, so
    // nothing is due. The events cover the whole test, which is why two reports are still
    // expected.
    window = Open();
    PlayOut(window);
    EXPECT_EQ(Starting("word_brain_reward_get").size(), 2u) << "reopening pays nothing";
    EXPECT_NEAR(window->View()->PropCtrls[2]->Progress(), 5.0f / 20.0f, 1e-4);
}

// Closed from outside during a coin flight: the rung paid is passed, so
// the next opening pays only the rung after it.
TEST_F(WordBrainTest, ClosedWhilePayingItPaysEachRungOnce) {
    auto& mgr = Make();
    SetState(30, 0, 0);
    const int coins = DataCenter::Instance().Coin();
    auto window = Open();
    // The report marks the first payment. Three more frames put the close after the coins are
    // granted but before the second rung's turn.
    RunUntil([&] { return Count("word_brain_reward_get 1") == 1; }, 10 * 60);
    Frames(3);
    manager_->CloseWindow<UIWordBrain>();
    Frames(60);
    // The level is 1 although play was cut short, so a rung is passed without waiting for the
    // window to play to its end. The next opening therefore goes on with the second rung, and the
    // 20 coins come in once.
    EXPECT_EQ(mgr.RewardLevel(), 1);
    EXPECT_EQ(Count("word_brain_reward_get 2"), 0) << "nothing more is paid once closed";
    window = Open();
    PlayOut(window);
    EXPECT_EQ(Starting("word_brain_reward_get"), (std::vector<std::string>{"word_brain_reward_get 1", "word_brain_reward_get 2"}));
    EXPECT_EQ(mgr.RewardLevel(), 2);
    EXPECT_EQ(DataCenter::Instance().Coin(), coins + 20);
}

TEST_F(WordBrainTest, WithEveryRungPaidNothingMovesAndTheHomeIconHides) {
    auto& mgr = Make();
    // All five rungs are paid and the last panel score equals the score, so there is neither a
    // payment nor a gain to play.
    SetState(100, 5, 100);
    auto home = manager_->OpenWindow<UIHome>();
    Frames(5);
    auto window = Open();
    auto& view = *window->View();
    // Read before the play and compared after it, so a bar that moves for no reason is noticed.
    std::vector<float> bars;
    for (auto* ctrl : view.PropCtrls) bars.push_back(ctrl->Progress());
    PlayOut(window);
    EXPECT_EQ(view.TipTxt->GetText(), "All of today's rewards are yours!");
    for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_FLOAT_EQ(view.PropCtrls[i]->Progress(), bars[i]);
    EXPECT_TRUE(Starting("word_brain_reward_get").empty());
    mgr.RefreshIcon();
    // The true includes inactive objects in the search; without it the hidden icon could not be
    // found and its state not checked.
    auto* icon = home->WindowObject()->GetComponentInChildren<WordBrainIconCtrl>(true);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
}

TEST_F(WordBrainTest, ASmallRungWithTwoRewardsShowsTheFirstAndGrantsBoth) {
    auto& mgr = Make();
    // 70 reaches the fourth rung exactly and three are paid, so only that one is due, with its fan
    // and 30 coins.
    SetState(70, 3, 45);
    const int coins = DataCenter::Instance().Coin();
    const int fans = User().FanItemCount;
    auto window = Open();
    auto* ctrl = window->View()->PropCtrls[3];
    ASSERT_FALSE(ctrl->IsBig);
    PlayOut(window);
    EXPECT_EQ(ctrl->Props().size(), 1u);
    EXPECT_EQ(ctrl->Props()[0]->Type(), Type::FanCount);
    EXPECT_EQ(User().FanItemCount, fans + 1);
    EXPECT_EQ(DataCenter::Instance().Coin(), coins + 30);
    EXPECT_EQ(mgr.RewardLevel(), 4);
    // The big rung shows each of its rewards.
    EXPECT_EQ(window->View()->PropCtrls[4]->Props().size(), 2u);
}

TEST_F(WordBrainTest, ADoubleRungShowsTheBadgeUntilItsPeriodEnds) {
    auto& mgr = Make();
    // 45 reaches the third rung exactly, the one that grants five minutes of double score.
    SetState(45, 2, 25);
    auto window = Open();
    PlayOut(window);
    auto* badge = window->View()->DoubleObj;
    ASSERT_TRUE(mgr.HasDoubleScore());
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(badge->GetComponent<WBDoubleCtrl>()->CountDownTxt->GetText(), "5min");
    // One second past the end of the 300-second period. Frames do not move the wall clock; the
    // three below only let the badge notice that the time is over and clear the saved end.
    clock_->Advance(TimeSpan::FromSeconds(301));
    Frames(3);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(Saved().WordBrainHasDoubleScore, 0);
}

TEST_F(WordBrainTest, HelpLeadsBackWithTheSameSettleFlag) {
    Make();
    // The flag set here has to survive two hand-overs, from the window to the help screen and from
    // there back to the window.
    auto window = Open(true);
    PlayOut(window);
    Step(0.6);
    window->View()->OnButtonClick("btn_Help");
    Frames(2);
    EXPECT_FALSE(window->IsShown());
    auto help = manager_->GetWindow<UIWordBrainHelp>();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->IsSettle());
    Frames(10);
    help->View()->OnButtonClick("btn_Next");
    Frames(14);
    EXPECT_FALSE(help->IsShown());
    auto again = manager_->GetWindow<UIWordBrain>();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->_isSettle);
    EXPECT_TRUE(Starting("dlg_close").empty()) << "help is no close";
}

TEST_F(WordBrainTest, TheTutorialButtonOpensTheWindowFromHome) {
    Make();
    auto* holder = engine::GameObject::Create("GuideButton");
    holder->AddComponent<WBGuideButtonClick>()->GoToWordBrain();
    Frames(5);
    EXPECT_TRUE(manager_->GetWindow<UIWordBrain>());
    EXPECT_EQ(Count("word_brain_pv home"), 1);
    engine::Object::Destroy(holder);
}

// The settle icon's flight of the level's words.
TEST_F(WordBrainTest, TheSettleIconFlightShowsTheGainAndFills) {
    auto& mgr = Make();
    auto* root = engine::GameObject::CreateUI("Icon", manager_->UIRoot());
    auto* icon = root->AddComponent<WordBrainSettleIconCtrl>();
    auto child = [root](const char* name) { return engine::GameObject::CreateUI(name, root->GetTransform()); };
    icon->KeyObj = child("Key");
    icon->KeyTxt = child("KeyTxt")->AddComponent<engine::Text>();
    icon->KeyTxt1 = child("KeyTxt1")->AddComponent<engine::Text>();
    icon->GunRct = child("Gun")->GetRectTransform();
    icon->Progress = child("Fill")->AddComponent<engine::Image>();
    icon->ClaimObj = child("Claim");
    // Marks where the flight begins and is not wired into the icon. Moving it away from the icon
    // gives the flight a distance to cover.
    auto* start = child("Start")->GetRectTransform();
    start->SetAnchoredPosition({-300, -200});
    Step();

    struct Case {
        bool doubled;
        int last, score, cache;
        float fill;
        std::string gain, found;
    };
    // In the first case the score goes from 3 to 8: the gain is 5, 8 of 10 fills 0.8, and the
    // second text stays empty. In the second it goes from 12 to 25 while doubled: the gain is 13
    // and the 4 cached words are shown apart. The first rung counts as paid there, so 25 meets the
    // next target and the icon is full.
    for (const auto& c : std::vector<Case>{{false, 3, 8, 5, 0.8f, "+5", ""}, {true, 12, 25, 4, 1.0f, "+13", "+4"}}) {
        SCOPED_TRACE(c.doubled);
        SetState(c.score, c.score >= 10 ? 1 : 0, 0);
        Saved().SetWordBrainAddedWords(static_cast<std::uint16_t>(c.last));
        Saved().SetWordBrainHasDoubleScore(c.doubled ? Now() + 600 * kSecond : 0);
        mgr.CacheScore = c.cache;
        // Emptied by hand, so text left from before the flight cannot pass for its result.
        icon->KeyTxt1->SetText("");
        icon->SetData(true);
        auto flight = icon->PlayProgressAni(start);
        RunUntil([&] { return flight.IsCompleted(); }, 5 * 60);
        ASSERT_TRUE(flight.IsCompleted());
        EXPECT_EQ(icon->KeyTxt->GetText(), c.gain);
        EXPECT_EQ(icon->KeyTxt1->GetText(), c.found);
        EXPECT_NEAR(icon->Fill(), c.fill, 1e-4);
        // The last score catches up with the score by the end of the flight, so the same gain is
        // not flown a second time.
        EXPECT_EQ(mgr.LastScore(), c.score);
        EXPECT_FALSE(icon->KeyObj->ActiveSelf());
        EXPECT_EQ(icon->ClaimObj->ActiveSelf(), c.fill >= 1.0f) << "a full icon shows its claim mark";
    }
    engine::Object::Destroy(root);
}

// Over the settle screen: a waiting double rung opens the window from the
// chain, and its close hands back so the chain goes on.
TEST_F(WordBrainTest, FromTheSettleScreenTheCloseHandsBackAndTheChainGoesOn) {
    StartAds();
    auto& mgr = Make();
    SetState(45, 2, 25);
    // 40 of the 45 points count as shown already, which leaves the settle icon 5 to fly before the
    // window opens.
    Saved().SetWordBrainAddedWords(40);
    auto settle = manager_->OpenWindow<UISettle>();
    settle->SetData(0.2f, 0.4f, 100, 140, 160, "Badges/badge_01.png", 3, 10);
    std::shared_ptr<UIWordBrain> window;
    // The condition also stores the window it finds, so the pointer is ready for the checks once
    // the wait ends. A window that exists but is not yet visible keeps the wait going.
    RunUntil([&] { return (window = manager_->GetWindow<UIWordBrain>()) && window->IsVisible(); }, 15 * 60);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->View()->IsSettle);
    EXPECT_EQ(Count("word_brain_pv classic_success"), 1);
    PlayOut(window);
    EXPECT_EQ(mgr.LastScore(), 45) << "the settle icon flew the level's words";
    EXPECT_TRUE(mgr.HasDoubleScore());
    // The settle chain is still held by the word brain step, so its level buttons may appear only
    // after the close below.
    EXPECT_FALSE(settle->LevelButtonsShown());
    Step(0.6);
    // A press on Mask closes the window too, but is reported as blank_click, where btn_Close gives
    // dlg_click.
    window->View()->OnButtonClick("Mask");
    RunUntil([&] { return settle->LevelButtonsShown(); }, 15 * 60);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(Count("dlg_close blank_click"), 1);
    EXPECT_TRUE(settle->LevelButtonsShown()) << "the chain went on after the word-brain step";
    manager_->CloseWindow<UISettle>();
    // This test started the ads itself, so it stops them too, after the settle screen has been
    // closed.
    AdManager::Instance().Deinit();
}

// Kept as an artefact of the run, for a reader to look at.
TEST_F(WordBrainTest, TheWindowAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    Make();
    // Puts several states into one picture: three rungs paid, 7 of the 25 words from 45 to 70
    // found, and a running double period. The badge's text is saved apart from the end time, so
    // both are set.
    SetState(52, 3, 30);
    Saved().SetWordBrainHasDoubleScore(Now() + 300 * kSecond);
    Saved().SetWordBrainDoubleTimeString("5min");
    auto window = Open();
    PlayOut(window);
    Frames(10);
    const auto dir = std::filesystem::path(QM_ARTEFACTS_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const auto file = dir / "word_brain.png";
    presenter.SaveScreenshot(file);
    // Only shows that a file of some size was written; how the window looks is left to the reader.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
