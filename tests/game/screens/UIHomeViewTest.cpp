/*
 * Drives the home screen through its fixture and checks its counters, locks, streak bar,
 * tutorials, reminder and the windows its buttons open. A test writes the saved progress first,
 * then calls `Open`, which steps frames until the screen is visible, and afterwards clicks or lets
 * time pass in frames at 60 a second. Events are recorded as text lines by a listener of this
 * fixture and counted by whole-line match. Guides, toasts, activities and the layout level live in
 * shared objects that outlast a window, so `TearDown` puts them back.
 */
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/core/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "support/ScreenshotCheck.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/ActivityManager.h"
#include "game/features/DailyTaskMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "game/puzzle/session/ILevelGuide.h"
#include "game/features/UIStreakView.h"
#include "game/features/mega/UIMegaLoginView.h"
#include "game/features/mega/UIMegaView.h"
#include "game/screens/UIScoreView.h"
#include "game/screens/UISettingView.h"
#include "game/screens/UIStatisticsView.h"
#include "game/services/UIAdCoinView.h"
#include "game/ui/widgets/GradientText.h"
#include "game/ui/window/UIAdapter.h"
#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/screens/UIHomeView.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/shell/UIToast.h"

namespace {

// 99999 is the last amount written out; from 100000 on the text stays "99999+", even for two
// thousand million, which still fits an int.
TEST(UIHomeViewTest, CoinsAboveFiveNinesShowAsFiveNinesPlus) {
    const std::pair<int, std::string> cases[] = {
        {0, "0"}, {99999, "99999"}, {100000, "99999+"}, {2000000000, "99999+"}};
    for (const auto& [coins, shown] : cases) EXPECT_EQ(UIHomeView::CoinText(coins), shown) << coins;
}

class UIHomeScreenTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // With all three tutorials marked as seen, none of them starts over the screen a test
        // wants to look at. Tests about tutorials call this again with other values.
        HomeTutorialsSeen(true, true, true);
        // The listener captures `this`, so the handle is kept and removed first thing in
        // `TearDown`, before the fixture goes.
        handle_ = BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& params) {
            std::string line = name;
            for (const auto& [key, value] : params) {
                // Text values are appended and values of other types are skipped. An event with
                // the one text value "home" becomes "classic_play_click home".
                if (const auto* text = std::get_if<std::string>(&value)) line += " " + *text;
            }
            events_.push_back(line);
        });
    }
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(handle_);
        // A guide still running would make the next test's home believe that a tutorial is in
        // progress, so both the guide window and the flag are cleared.
        GuideMgr::Instance().TryCloseGuideUI();
        GuideMgr::Instance().SetIsGuiding(false);
        // The level is static and one test changes it, which would otherwise shift the columns for
        // the tests after it.
        UIAdapter::Level = AdapterLevel::Normal;
        if (auto login = manager_->GetWindow<UIMegaLogin>()) login->Close();
        if (auto calendar = manager_->GetWindow<UIStreak>()) calendar->Close();
        if (manager_->GetWindow<UIWordBrain>()) manager_->CloseWindow<UIWordBrain>();
        if (manager_->GetWindow<UIHome>()) manager_->CloseWindow<UIHome>();
        Frames(4 * 60);  // toasts go
        DailyTaskMgr::Instance().Deinit();
        ActivityManager::Instance().Deinit();  // the next test starts its own
        ToastManager::Instance().Deinit();
        LevelFixture::TearDown();
    }

    // Sets the last level passed, so the next one to play is one higher. Call it before `Open`
    // when the test depends on what the screen shows at opening.
    static void Passed(int p) { DataCenter::Instance().UserData().PassedClassicLevelID = p; }
    float Bar() { return View().WSSlider->Value(); }
    std::string ProgressText() { return View().WSProgressTxt->GetText(); }
    std::shared_ptr<UIHome> Open() {
        home_ = manager_->OpenWindow<UIHome>();
        // Gives up after 60 frames instead of hanging. The check after it is an `EXPECT` because a
        // fatal assertion cannot be used in a function that returns a value.
        for (int n = 0; !home_->IsVisible() && n < 60; ++n) Step();
        EXPECT_TRUE(home_->IsVisible());
        return home_;
    }
    // Dereferences `home_` without a check, so `Open` must have run and the pointer must not have
    // been reset.
    UIHomeView& View() { return *home_->View(); }
    // Compares the whole line. "home_pv" does not count a line that carries further text after the
    // name.
    int Count(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }
    // Clicks and tells whether the toast showed.
    bool Toasted(const std::string& button, const std::string& toast) {
        View().OnButtonClick(button);
        Frames(40);
        std::vector<std::string> shown;
        // The texts are copied while the toast is up, before the long wait below lets it go. A
        // missing root simply leaves the list empty, and the result is false.
        if (auto* root = ToastManager::Instance().Root()) {
            for (auto* t : root->GetComponentsInChildren<UIToast>()) shown.push_back(t->TipText->GetText());
        }
        Frames(4 * 60);  // one toast at a time
        return std::find(shown.begin(), shown.end(), toast) != shown.end();
    }

    // Holding this pointer keeps the window object alive after it is closed. Tests that check for
    // work outliving the view reset it for that reason.
    std::shared_ptr<UIHome> home_;
    std::vector<std::string> events_;
    engine::EventHandle handle_ = 0;
};

TEST_F(UIHomeScreenTest, TheCoinCounterFollowsTheCoinsAndIsFoundByItsName) {
    Passed(3);
    auto& data = DataCenter::Instance();
    // Adding the difference brings the balance to exactly 99999 whatever it was before, so the
    // single coin added later crosses the limit.
    data.AddCoin(99999 - data.Coin(), "test", false);
    Open();
    EXPECT_EQ(View().CoinTxt->GetText(), "99999");
    // The coin display registered under this name must be the very object in the view, not just an
    // equal one.
    EXPECT_EQ(UICoinComponent::GetCoinDisplay("CoinDisplayInHome"), View().Coin);
    data.AddCoin(1, "test", true);
    EXPECT_EQ(View().CoinTxt->GetText(), "99999+");
    EXPECT_EQ(Count("home_pv"), 1);
}

TEST_F(UIHomeScreenTest, LockedButtonsTellWhenTheyOpenAndLeaveTheHomeAsItWas) {
    Passed(2);  // the next level is 3
    Open();
    EXPECT_TRUE(View().DailyLockObj->ActiveSelf());
    // The toasts with a place for a number are filled in here: 14 for the mega button and 8 for
    // the streak. The others are fixed texts.
    const std::pair<const char*, std::string> cases[] = {
        {"btn_Daily", StringOf(33)},
        {"btn_Mega", engine::Format(StringOf(426), 14)},
        {"btn_Streak", engine::Format(StringOf(393), 8)},
        {"btn_DailyTask", StringOf(469)},
        {"btn_Brain", StringOf(476)},
    };
    for (const auto& [button, toast] : cases) EXPECT_TRUE(Toasted(button, toast)) << button;
    EXPECT_TRUE(home_->IsVisible());
    // None of the five clicks may have closed the home or replaced it by a new window.
    EXPECT_EQ(manager_->GetWindow<UIHome>(), home_);

    manager_->CloseWindow<UIHome>();
    Passed(11);  // past the streak's own unlock level the toast names the next one
    Open();
    // The next level is now 12, beyond 8, and still the streak is locked. The toast has to name 13
    // instead.
    EXPECT_TRUE(Toasted("btn_Streak", engine::Format(StringOf(393), 13)));
}

TEST_F(UIHomeScreenTest, PlayClosesTheHomeAndEntersTheNewestLevel) {
    Passed(1);
    Open();
    View().OnButtonClick("btn_Play");
    View().OnButtonClick("btn_Play");  // within the click gate
    EXPECT_EQ(Count("classic_play_click home"), 1);
    // Loading takes an unknown number of frames, so this stops as soon as the level runs and gives
    // up after 600.
    for (int n = 0; n < 10 * 60 && !(GameApp::Instance().Level() &&
                                     GameApp::Instance().Level()->LevelStatus() == LevelStatus::Run); ++n) Step();
    ASSERT_NE(GameApp::Instance().Level(), nullptr);
    // Level 1 is passed, so play must enter level 2.
    EXPECT_EQ(GameApp::Instance().Level()->LevelID(), 2);
    EXPECT_EQ(manager_->GetWindow<UIHome>(), nullptr);
}

TEST_F(UIHomeScreenTest, WordBrainWaitsOutATutorialAndOpensOverTheHome) {
    Passed(20);
    Open();
    GuideMgr::Instance().SetIsGuiding(true);
    View().OnButtonClick("btn_Brain");
    // Gives a wrongly accepted click time to show its window before the check that there is none.
    Frames(40);
    EXPECT_EQ(manager_->GetWindow<UIWordBrain>(), nullptr);
    GuideMgr::Instance().SetIsGuiding(false);
    View().OnButtonClick("btn_Brain");
    EXPECT_NE(manager_->GetWindow<UIWordBrain>(), nullptr);
    // The count of 1 also proves that the click during the tutorial reported nothing.
    EXPECT_EQ(Count("word_brain_pv home"), 1);
    EXPECT_EQ(manager_->GetWindow<UIHome>(), home_) << "the home stays open";
}

TEST_F(UIHomeScreenTest, TheMaskGoesAfterThreeSecondsAndAnEarlyCloseLeavesNothingRunning) {
    Passed(3);
    Open();
    ASSERT_NE(View().MaskObj, nullptr);
    EXPECT_TRUE(View().MaskObj->ActiveSelf());
    // Three seconds are 180 frames; the 10 extra keep the check clear of the exact boundary.
    Frames(3 * 60 + 10);
    EXPECT_FALSE(View().MaskObj->ActiveSelf());
    manager_->CloseWindow<UIHome>();
    Open();
    manager_->CloseWindow<UIHome>();
    // Drops the test's own reference, otherwise the view would stay alive and a wait that was not
    // cancelled could do its work unnoticed.
    home_.reset();
    Frames(4 * 60);  // the cancelled wait must not reach the gone view
}

TEST_F(UIHomeScreenTest, ALockedStreakNamesItsUnlockLevel) {
    // The two rows meet both lock levels. After level 4 the streak waits for level 8; after level
    // 11 that mark is behind and 13 is named.
    for (const auto& [passed, unlock] : {std::pair{4, "Lv.8"}, std::pair{11, "Lv.13"}}) {
        Passed(passed);
        Open();
        EXPECT_EQ(View().WSCountTxt->GetText(), "?");
        EXPECT_EQ(View().WSUnlockTxt->GetText(), unlock);
        EXPECT_TRUE(View().WSLockObj->ActiveSelf());
        EXPECT_FALSE(View().WSUnLockObj->ActiveSelf());
        manager_->CloseWindow<UIHome>();
    }
}

TEST_F(UIHomeScreenTest, AStreakWithoutTodaysWinIsGreyedAndShowsItsWeek) {
    Passed(20);
    // Three wins in a row with none today: the count stays visible, but the completed mark is off
    // and the number takes the grey gradient checked below.
    WinStreak(3, false);
    Open();
    EXPECT_EQ(View().WSCountTxt->GetText(), "3");
    EXPECT_FALSE(View().WSCompleteImg->ActiveSelf());
    EXPECT_TRUE(View().WSUnLockObj->ActiveSelf());
    auto* gradient = View().WSCountTxt->GetGameObject()->GetComponent<GradientText>();
    ASSERT_NE(gradient, nullptr);
    EXPECT_NEAR(gradient->bottomColor.r, 0.6104957f, 1e-6);
    EXPECT_EQ(ProgressText(), "3/7");
    EXPECT_NEAR(Bar(), 3.0f / 7, 1e-5);
}

TEST_F(UIHomeScreenTest, TheStreakBarRunsToTheSecondBigWinThenWithinEachWeek) {
    // Up to the second big win the bar is count over target, so 13 of 14 is 13/14. From 14 on it
    // starts each week at 0.6 and spreads the last 0.4 over seven days: 15 gives 0.6 + 0.4/7,
    // about 0.657, and 20 gives about 0.943.
    const std::tuple<int, int, float> cases[] = {
        {6, 7, 6.0f / 7}, {13, 14, 13.0f / 14}, {14, 21, 0.6f}, {15, 21, 0.6f + 0.4f / 7}, {20, 21, 0.6f + 0.4f * 6 / 7}};
    for (const auto& [count, target, bar] : cases) {
        EXPECT_NEAR(UIHomeView::CalculateWSSliderValue(count, target), bar, 1e-6) << count;
    }
    Passed(30);
    // Today is won, but 15 is not a big win, so the bar stands at its final place at once and no
    // animation runs.
    WinStreak(15, true);
    Open();
    EXPECT_EQ(ProgressText(), "15/21");
    EXPECT_NEAR(Bar(), 0.6f + 0.4f / 7, 1e-5);
    EXPECT_TRUE(View().WSCompleteImg->ActiveSelf());
    EXPECT_FALSE(View().IsWSAnimating());
}

TEST_F(UIHomeScreenTest, ABigWinTodayPlaysTheMilestoneOnceADay) {
    Passed(30);
    WinStreak(7, true);
    Open();
    auto& view = View();
    auto* group = view.WSSlider->GetComponent<engine::CanvasGroup>();
    // The seventh win is already saved, yet the screen opens on the day before, 6/7, so that the
    // fill to 7/7 can be seen.
    EXPECT_EQ(ProgressText(), "6/7");
    EXPECT_NEAR(Bar(), 6.0f / 7, 1e-5);
    // The flag is set at the opening, not at the end of the animation. Leaving halfway therefore
    // still counts as having seen it.
    EXPECT_TRUE(DataCenter::Instance().UserData().IsWinningStreakTodayEffectForHome);
    // Integer arithmetic: 60 * 13 / 10 is 78, and 6 frames of margin make 84.
    Frames(60 * 13 / 10 + 6);  // the pause and the fill
    EXPECT_EQ(ProgressText(), "7/7");
    EXPECT_NEAR(Bar(), 1.0f, 1e-5);
    EXPECT_TRUE(view.WSBoxOpenPSObj->ActiveSelf());
    EXPECT_NEAR(view.WSBoxRct->LocalEulerAngles().z, -61, 0.01);
    // 78 more frames, 162 in all. The old text must still be there while the group has almost
    // faded out.
    Frames(60 * 3 / 2 - 12);  // the pause and most of the drop
    EXPECT_EQ(ProgressText(), "7/7");
    EXPECT_LT(group->Alpha(), 0.25f);
    // By frame 180 the text has changed to the next target, with the alpha still below 0.25, so
    // the player does not see the jump from 7/7 to 7/14.
    Frames(18);
    EXPECT_EQ(ProgressText(), "7/14");
    EXPECT_NEAR(Bar(), 0.5f, 1e-5);
    EXPECT_LT(group->Alpha(), 0.25f);
    Frames(66);  // back up
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-5);
    // The drop, the fade and the box's change of size must all end at their resting values, or the
    // home would stay shifted after the animation.
    EXPECT_NEAR(view.WSSlider->GetGameObject()->GetTransform()->LocalPosition().y, -24.5f, 1e-3);
    EXPECT_NEAR(view.WSBoxRct->SizeDelta().x, 89, 1e-3);
    EXPECT_FALSE(view.IsWSAnimating());
    manager_->CloseWindow<UIHome>();

    // A second opening on the same day goes straight to the final state, because the flag checked
    // above is already set.
    Open();
    EXPECT_EQ(ProgressText(), "7/14");
    EXPECT_NEAR(Bar(), 0.5f, 1e-5);
    EXPECT_FALSE(View().IsWSAnimating());
}

// The second big win changes the way the bar is measured. It begins at 13/14 and ends at 0.6, the
// start of the week that leads to 21, not at 14/21.
TEST_F(UIHomeScreenTest, AFourteenDayStreakEndsAimingAtTwentyOne) {
    Passed(30);
    WinStreak(14, true);
    Open();
    EXPECT_EQ(ProgressText(), "13/14");
    EXPECT_NEAR(Bar(), 13.0f / 14, 1e-5);
    // 300 frames outlast the whole milestone, which the test above follows for 246.
    Frames(60 * 5);
    EXPECT_EQ(ProgressText(), "14/21");
    EXPECT_NEAR(Bar(), 0.6f, 1e-5);
}

TEST_F(UIHomeScreenTest, LeavingDuringTheMilestoneStopsItAndTheStreakOpensItsCalendar) {
    Passed(30);
    WinStreak(7, true);
    Open();
    View().OnButtonClick("btn_Streak");
    // The button closes the home in the middle of the animation. The calendar is looked for after
    // the close frames have passed, with four to spare.
    Frames(UIHomeView::kCloseFrames + 4);
    EXPECT_EQ(manager_->GetWindow<UIHome>(), nullptr);
    auto calendar = manager_->GetWindow<UIStreak>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(Count("streak_pv"), 1);
    home_.reset();
    Frames(60 * 4);  // the killed milestone must not reach the gone view
    // The calendar was opened from the home, so closing it must bring up a home again. `home_` is
    // empty by now, hence the lookup through the manager.
    calendar->View()->OnClickCloseButton();
    Frames(30);
    EXPECT_NE(manager_->GetWindow<UIHome>(), nullptr) << "the calendar hands back to the home";
    EXPECT_EQ(manager_->GetWindow<UIStreak>(), nullptr);
}

TEST_F(UIHomeScreenTest, OneTutorialPerShowingInOrderAndThenNoMegaReminder) {
    Passed(30);
    auto& user = DataCenter::Instance().UserData();
    auto& guide = GuideMgr::Instance();
    // The first tutorial not yet seen starts; with all seen the mega reminder opens.
    const struct {
        bool daily, streak, dailyTask;
        // Empty means that no tutorial is expected, and then the mega reminder has to open
        // instead.
        std::optional<GuideMgr::GuideType> shown;
    } cases[] = {
        {false, false, false, GuideMgr::GuideType::Daily},
        {true, false, false, GuideMgr::GuideType::WinStreak},
        {true, true, false, GuideMgr::GuideType::DailyTask},
        {true, true, true, std::nullopt},
    };
    for (const auto& c : cases) {
        HomeTutorialsSeen(c.daily, c.streak, c.dailyTask);
        WinStreak(2, false);
        // Each showing stores tomorrow as the new date, so it is set back to yesterday for every
        // row. Otherwise the last row would find no reminder due.
        user.SetMegaLoginDate(engine::DateTime::Today().AddDays(-1));  // due
        Open();
        // The loop variable refers to the array element itself, so the pointer difference is the
        // row number for the failure message.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(guide.IsGuiding(), c.shown.has_value()) << row;
        if (c.shown) {
            EXPECT_EQ(guide.Type(), *c.shown) << row;
        }
        const bool reminded = manager_->GetWindow<UIMegaLogin>() != nullptr;
        EXPECT_EQ(reminded, !c.shown) << row;
        // Tomorrow is stored even in the rows where a tutorial took the reminder's place, so a
        // further opening that day would not bring it up.
        EXPECT_EQ(user.MegaLoginDate, engine::DateTime::Today().AddDays(1).Ticks()) << "tomorrow is stored";
        if (auto login = manager_->GetWindow<UIMegaLogin>()) login->Close();
        // The guide and its flag must be gone before the next row opens the home, or that row
        // would start with a tutorial already running.
        guide.TryCloseGuideUI();
        guide.SetIsGuiding(false);
        manager_->CloseWindow<UIHome>();
        Frames(4);
    }
}

// The word brain's tutorial goes first; the streak block, told only of a
// daily tutorial, still starts none of its own beside it.
TEST_F(UIHomeScreenTest, AWordBrainTutorialIsTheShowingsOnlyOne) {
    StartServices({{"word_brain_list", Plinthar::ExperimentGroup::B}});
    ActivityManager::Instance().Init();
    // Without an active word brain its tutorial could not start, and the check below would fail
    // for the wrong reason.
    ASSERT_TRUE(ActivityManager::Instance().IsWordBrainActive());
    Passed(30);
    // The streak and daily task tutorials are left unseen on purpose: both could start, and the
    // word brain's must still be the one running.
    HomeTutorialsSeen(true, false, false);
    DataCenter::Instance().ActivitySaveData().IsWordBrainGuideShow = false;
    WinStreak(2, false);
    Open();
    auto& guide = GuideMgr::Instance();
    ASSERT_TRUE(guide.IsGuiding());
    EXPECT_EQ(guide.Type(), GuideMgr::GuideType::WordBrain);
}

TEST_F(UIHomeScreenTest, TheMegaReminderWaitsForItsDayAndOpensOnceADay) {
    Passed(20);
    auto& user = DataCenter::Instance().UserData();
    const auto tomorrow = engine::DateTime::Today().AddDays(1).Ticks();
    Open();
    EXPECT_EQ(manager_->GetWindow<UIMegaLogin>(), nullptr) << "the first qualifying showing only stores tomorrow";
    EXPECT_EQ(user.MegaLoginDate, tomorrow);
    manager_->CloseWindow<UIHome>();
    // The stored date is tomorrow, so this second showing must stay quiet too.
    Open();
    EXPECT_EQ(manager_->GetWindow<UIMegaLogin>(), nullptr);
    manager_->CloseWindow<UIHome>();

    // Moves the date to today, as if a day had passed, which makes the reminder due.
    user.SetMegaLoginDate(engine::DateTime::Today());
    Open();
    auto login = manager_->GetWindow<UIMegaLogin>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(user.MegaLoginDate, tomorrow);
    login->Close();
    manager_->CloseWindow<UIHome>();
    Open();
    EXPECT_EQ(manager_->GetWindow<UIMegaLogin>(), nullptr) << "once a day";
    manager_->CloseWindow<UIHome>();

    // Due again, but with 858 keys. Neither the window nor the new date may appear: the date stays
    // at today, where a normal showing would have stored tomorrow.
    user.SetMegaLoginDate(engine::DateTime::Today());
    user.SetTotalTravelKeys(858);
    Open();
    EXPECT_EQ(manager_->GetWindow<UIMegaLogin>(), nullptr) << "past the keys it never reminds";
    EXPECT_EQ(user.MegaLoginDate, engine::DateTime::Today().Ticks());
}

TEST_F(UIHomeScreenTest, MegaOpensOnceLevelFourteenHasBeenEntered) {
    Passed(13);
    // Level 14 is now the newest level but has not been entered. That alone must not unlock the
    // button, and the toast still names 14.
    DataCenter::Instance().UserData().SetNewClassicLevelID(14);  // just passed 13
    Open();
    EXPECT_TRUE(Toasted("btn_Mega", engine::Format(StringOf(426), 14)));
    manager_->CloseWindow<UIHome>();
    // Entering the level and leaving it at once is enough. The number of passed levels stays at 13
    // throughout.
    Enter(14);
    GameApp::Instance().ExitLevel();
    Frames(2);
    Open();
    View().OnButtonClick("btn_Mega");
    Frames(UIHomeView::kCloseFrames + 4);
    EXPECT_NE(manager_->GetWindow<UIMega>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UIHome>(), nullptr);
    EXPECT_EQ(Count("travel_collection_pv home"), 1);
    manager_->CloseWindow<UIMega>();
}

TEST_F(UIHomeScreenTest, AnOpenWordBrainIconMarksTheDaysScoreAsSeenAndALockedOneDoesNot) {
    StartServices({{"word_brain_list", Plinthar::ExperimentGroup::B}});
    ActivityManager::Instance().Init();
    auto& saved = DataCenter::Instance().ActivitySaveData();
    // After level 10 the icon is locked and the last score stays 3; after level 20 it is open and
    // the last score moves up to the total, 45.
    for (const auto& [passed, seen] : {std::pair{10, 3}, std::pair{20, 45}}) {
        Passed(passed);
        // Both values are written for each row, so the second does not depend on what the first
        // left behind.
        saved.SetWordBrainTotalWords(45);
        saved.SetWordBrainAddedWords(3);
        Open();
        EXPECT_EQ(ActivityManager::Instance().WordBrain()->LastScore(), seen) << passed;
        manager_->CloseWindow<UIHome>();
    }
}

TEST_F(UIHomeScreenTest, TallColumnsRiseOnNormalScreensOnly) {
    StartServices({{"word_brain_list", Plinthar::ExperimentGroup::B}});
    Passed(20);
    ActivityManager::Instance().Init();  // today's tasks, so their button shows
    struct Look {
        float leftY, rightY, leftSpacing, rightSpacing;
    };
    // The level has to be set before the home opens. The numbers are copied into a `Look` before
    // the window is closed, so the two layouts can be compared afterwards.
    auto look = [&](AdapterLevel level) {
        UIAdapter::Level = level;
        Open();
        auto& view = View();
        EXPECT_TRUE(view.WordBrainObj->ActiveInHierarchy()) << "three icons in the right column";
        Look l{view.LeftVer->GetGameObject()->GetTransform()->LocalPosition().y,
               view.RightVer->GetGameObject()->GetTransform()->LocalPosition().y, view.LeftVer->Spacing(),
               view.RightVer->Spacing()};
        manager_->CloseWindow<UIHome>();
        return l;
    };
    const Look normal = look(AdapterLevel::Normal);  // 1080 x 1836
    const Look tall = look(AdapterLevel::Other);     // 1080 x 2160
    EXPECT_FLOAT_EQ(normal.leftSpacing, -21);
    EXPECT_FLOAT_EQ(normal.rightSpacing, -21);
    // The same column sits 100 units higher on the normal screen. The difference is compared
    // because it does not depend on where the template puts the column.
    EXPECT_FLOAT_EQ(normal.leftY - tall.leftY, 100);
    EXPECT_FLOAT_EQ(normal.rightY - tall.rightY, 100);
    EXPECT_NE(tall.leftSpacing, -21) << "the template's spacing stays";
}

TEST_F(UIHomeScreenTest, TheSmallDialogsAndTheCoinWindowOpenOverTheHome) {
    Passed(3);
    Open();
    View().OnButtonClick("btn_Setting");
    EXPECT_NE(manager_->GetWindow<UISetting>(), nullptr);
    manager_->CloseWindow<UISetting>();
    // Leaves time between the clicks, so that the next button is not pressed while the one before
    // is still being handled.
    Frames(40);
    View().OnButtonClick("btn_Statistics");
    EXPECT_NE(manager_->GetWindow<UIStatistics>(), nullptr);
    manager_->CloseWindow<UIStatistics>();
    Frames(40);
    View().OnButtonClick("btn_AddCoin");
    auto coins = manager_->GetWindow<UIAdCoin>();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(manager_->GetWindow<UIHome>(), home_) << "the home stays open under them";
    coins->Close();
    Frames(60);  // it hands the counter back to the home before the home goes
}

TEST_F(UIHomeScreenTest, AWonStreakAndTheRateUsDialogAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    // Two frames run first so that the latest change is drawn. What is checked is that a picture
    // was saved, not how it looks.
    auto shoot = [&](const std::string& name) {
        Frames(2);
        EXPECT_NE(qmtest::SaveArtefactScreenshot(presenter, name), nullptr) << name;
    };
    Passed(30);
    WinStreak(7, true);
    Open();
    // 90 frames, just past the 84 after which the milestone test finds the box open.
    Frames(60 * 3 / 2);  // the box opened
    shoot("home_streak_milestone.png");
    // With these 180 frames 270 have passed, beyond the end of the milestone, so the picture shows
    // the bar at rest.
    Frames(60 * 3);
    EXPECT_EQ(ProgressText(), "7/14");
    shoot("home_streak_won.png");
    auto score = manager_->OpenWindow<UIScore>();
    Frames(10);
    // The choice is made without submitting, so the dialog stays open for the picture with four
    // stars lit.
    score->View()->OnClickStart(4);
    shoot("rate_us_four_stars.png");
    score->Close();
}

}  // namespace
