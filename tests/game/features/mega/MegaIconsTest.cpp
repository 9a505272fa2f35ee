/*
 * Drives the home icon, the settle icon and the login dialog through real windows. Each test first
 * writes the player's level and key counters, then opens a screen, because the icons are judged by
 * the state found at opening; a changed counter is followed by a fresh opening. Reports sent
 * during a test are collected as text lines and counted. Frames are stepped by hand, so waiting
 * means running frames until a condition holds or a limit is reached.
 */
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/data/GlobalTimer.h"
#include "game/data/records/UserData.h"
#include "game/features/mega/MegaHomeIcon.h"
#include "game/features/mega/MegaSettleIcon.h"
#include "game/features/mega/UIMegaLoginView.h"
#include "game/features/mega/UIMegaView.h"
#include "game/screens/UIHomeView.h"
#include "game/screens/UISettleView.h"

namespace {

// The travel collection's icons on the home and settle screens, and its
// invitation over the home.
class MegaIconsTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        HomeTutorialsSeen(true, true, true);
        handle_ = BiReport::Instance().OnEvent.Add(
            [this](const std::string& name, const BiParams& params) { events_.push_back(ReportLine(name, params)); });
    }
    // The report handler captures this fixture, so it is removed first, before the closing windows
    // can report anything. The windows then get 60 frames to finish closing while the level
    // fixture is still up.
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(handle_);
        for (const char* name : {"UIMegaLogin", "UIMega", "UISettle", "UIHome"}) {
            if (auto w = manager_->GetWindow(name)) w->Close();
        }
        Frames(60);
        LevelFixture::TearDown();
    }
    static UserData& User() { return DataCenter::Instance().UserData(); }
    // Reaching the limit is no failure by itself: the loop just ends, so the caller has to check
    // the condition afterwards. The default is 720 frames, 12 seconds at 60 a second.
    void RunUntil(const std::function<bool()>& done, int limit = 12 * 60) {
        for (int n = 0; !done() && n < limit; ++n) Step();
    }
    MegaHomeIcon& OpenHome() {
        home_ = manager_->OpenWindow<UIHome>();
        RunUntil([&] { return home_->IsVisible(); }, 60);
        // Two more frames after the window is visible let its contents settle before the icon is
        // read.
        Frames(2);
        auto* icon = home_->View()->ViewObject()->GetComponentInChildren<MegaHomeIcon>(true);
        EXPECT_NE(icon, nullptr);
        return *icon;
    }
    void CloseHome() {
        manager_->CloseWindow<UIHome>();
        Frames(5);
    }
    MegaSettleIcon& OpenSettle() {
        settle_ = manager_->OpenWindow<UISettle>();
        // The data is given right after opening, before any frame is stepped towards visibility.
        settle_->SetData(0.2f, 0.4f, 100, 140, 160, "Badges/badge_01.png", 3, 10);
        RunUntil([&] { return settle_->IsVisible(); }, 60);
        Frames(2);
        // The true argument also finds an icon whose object is switched off, which the test with
        // all keys won relies on.
        auto* icon = settle_->View()->MegaObj->GetComponentInChildren<MegaSettleIcon>(true);
        EXPECT_NE(icon, nullptr);
        return *icon;
    }
    void CloseSettle() {
        manager_->CloseWindow<UISettle>();
        Frames(5);
    }
    // Compares whole lines, name and parameters together, over everything reported since SetUp.
    int Count(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }

    std::shared_ptr<UIHome> home_;
    std::shared_ptr<UISettle> settle_;
    std::vector<std::string> events_;
    engine::EventHandle handle_ = 0;
};

TEST_F(MegaIconsTest, TheHomeIconOpensOnceLevelFourteenIsEntered) {
    // Level 14 is the newest level but has not been entered yet, so having passed 13 is not enough
    // for the home icon.
    User().PassedClassicLevelID = 13;
    User().NewClassicLevelID = 14;
    {
        auto& icon = OpenHome();
        EXPECT_TRUE(icon._lockObj->ActiveSelf());
        EXPECT_FALSE(icon._countObj->ActiveSelf());
        EXPECT_EQ(icon._lockLevel->GetText(), "Lv.14");
        CloseHome();
    }
    User().NewClassicLevelID = -1;  // level 14 has been entered
    // Two keys are the price of the first box, so the icon must also show that a box can be
    // opened.
    User().TotalTravelKeys = 2;
    auto& icon = OpenHome();
    EXPECT_FALSE(icon._lockObj->ActiveSelf());
    EXPECT_TRUE(icon._countObj->ActiveSelf());
    EXPECT_TRUE(icon.IsCanOpenBox);
    EXPECT_TRUE(icon._redRecord->ActiveSelf());
    EXPECT_EQ(icon._countDown->GetText(), GlobalTimer::GetTimeStringUntilNextWeek());
}

TEST_F(MegaIconsTest, TheHomeMegaButtonOpensTheCollectionAndItsReturnComesBack) {
    User().PassedClassicLevelID = 19;
    User().TotalTravelKeys = 2;
    OpenHome();
    home_->View()->OnButtonClick("btn_Mega");
    RunUntil([&] { return manager_->GetWindow<UIMega>() && manager_->GetWindow<UIMega>()->IsVisible(); }, 5 * 60);
    auto mega = manager_->GetWindow<UIMega>();
    ASSERT_NE(mega, nullptr);
    EXPECT_EQ(Count("travel_collection_pv home 1"), 1);
    // The collection ignores clicks for half a second, so 40 frames pass before the return is
    // pressed.
    Frames(40);
    mega->View()->OnButtonClick("btn_Return");
    RunUntil([&] { return manager_->GetWindow<UIHome>() != nullptr; }, 5 * 60);
    EXPECT_EQ(manager_->GetWindow<UIMega>(), nullptr);
    EXPECT_NE(manager_->GetWindow<UIHome>(), nullptr);
}

// Stricter than the home icon: here level 14 has to be passed, not just entered.
TEST_F(MegaIconsTest, TheSettleIconIsLockedUntilLevelFourteenIsPassed) {
    User().PassedClassicLevelID = 13;
    {
        auto& icon = OpenSettle();
        EXPECT_TRUE(icon._lockObj->ActiveSelf());
        EXPECT_FALSE(icon._countObj->ActiveSelf());
        EXPECT_EQ(icon._lockLevel->GetText(), "Lv.14");
        CloseSettle();
    }
    User().PassedClassicLevelID = 14;
    auto& icon = OpenSettle();
    EXPECT_FALSE(icon._lockObj->ActiveSelf());
    EXPECT_TRUE(icon._countObj->ActiveSelf());
    // On this icon the text is keys held over the next box's price, not the time left as on the
    // home icon.
    EXPECT_EQ(icon._countDown->GetText(), "0/2");
}

TEST_F(MegaIconsTest, TheKeysOfTheLevelFlyIntoTheSettleIcon) {
    User().PassedClassicLevelID = 22;
    User().NewClassicLevelID = 23;
    User().StartTravelKeyLevelID = 14;
    User().IsMegaUnlock = true;
    auto& level = Enter(23);
    ASSERT_EQ(level.GetTravelKeyCountInLevel(), 2);
    // The total already counts this level's keys when the settle screen opens. The icon therefore
    // starts from 3 - 2 = 1, shown as 1/2, and counts up to 3/2 as the keys arrive.
    User().TotalTravelKeys = 3;  // one from before and the two of this level
    auto& icon = OpenSettle();
    EXPECT_EQ(icon._countDown->GetText(), "1/2");
    EXPECT_EQ(icon._KeyTxt->GetText(), "+2");
    // One key does not pay for a box of two, so the red mark has to wait for the flight to end.
    EXPECT_FALSE(icon._redRecord->ActiveSelf());
    EXPECT_TRUE(icon.HasAni());
    RunUntil([&] { return icon._countDown->GetText() == "3/2"; }, 10 * 60);
    EXPECT_EQ(icon._countDown->GetText(), "3/2");
    EXPECT_TRUE(icon.IsCanOpenBox());
    EXPECT_TRUE(icon._redRecord->ActiveSelf());
    EXPECT_TRUE(icon._ani->IsPlaying());
    EXPECT_FALSE(icon._keyObj->ActiveSelf());
}

TEST_F(MegaIconsTest, WithAllKeysWonAndNoneInTheLevelTheSettleIconIsHidden) {
    User().PassedClassicLevelID = 30;
    // 858 is the price of all 45 boxes: 2 + 6 + 10 + 42 * 20. No level is entered here, so there
    // are no level keys to show either.
    User().TotalTravelKeys = 858;
    auto& icon = OpenSettle();
    EXPECT_FALSE(icon.GetGameObject()->ActiveSelf());
}

TEST_F(MegaIconsTest, TheLoginDialogPlaysTheNewestLevelOrOnlyCloses) {
    User().PassedClassicLevelID = 19;
    // Both ways of dismissing the dialog must leave the home open and bring the banner back. The
    // home is closed at the end of each round so that the next one starts afresh.
    for (const char* button : {"btn_Close", "Mask"}) {
        OpenHome();
        auto login = manager_->OpenWindow<UIMegaLogin>();
        RunUntil([&] { return login->IsVisible(); }, 60);
        EXPECT_FALSE(AdManager::Instance().IsBannerShow());
        EXPECT_EQ(login->View()->Time->GetText(), GlobalTimer::GetTimeStringUntilNextWeek());
        login->View()->OnButtonClick(button);
        Frames(20);
        EXPECT_EQ(manager_->GetWindow<UIMegaLogin>(), nullptr) << button;
        EXPECT_TRUE(AdManager::Instance().IsBannerShow()) << button;
        EXPECT_NE(manager_->GetWindow<UIHome>(), nullptr) << button;
        CloseHome();
    }
    OpenHome();
    auto login = manager_->OpenWindow<UIMegaLogin>();
    RunUntil([&] { return login->IsVisible(); }, 60);
    // In this dialog btn_Return starts a level; it does not go back.
    login->View()->OnButtonClick("btn_Return");
    EXPECT_EQ(Count("classic_play_click travel_collection_dlg"), 1);
    RunUntil([] { return GameApp::Instance().Level() && GameApp::Instance().Level()->LevelStatus() == LevelStatus::Run; }, 10 * 60);
    ASSERT_NE(GameApp::Instance().Level(), nullptr);
    // The level after the last one passed: 19 + 1.
    EXPECT_EQ(GameApp::Instance().Level()->LevelID(), 20);
    EXPECT_EQ(manager_->GetWindow<UIHome>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UIMegaLogin>(), nullptr);
}

// Kept as artefacts of the run, for a reader to look at.
TEST_F(MegaIconsTest, TheIconsAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    const auto dir = std::filesystem::path(QM_ARTEFACTS_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    User().PassedClassicLevelID = 19;
    User().TotalTravelKeys = 5;
    OpenHome();
    auto login = manager_->OpenWindow<UIMegaLogin>();
    RunUntil([&] { return login->IsVisible(); }, 60);
    Frames(30);
    presenter.SaveScreenshot(dir / "mega_login.png");
    // Closed before the next picture, as the dialog would otherwise lie over the home icon.
    login->Close();
    Frames(10);
    presenter.SaveScreenshot(dir / "mega_home_icon.png");
    CloseHome();
    OpenSettle();
    Frames(30);
    presenter.SaveScreenshot(dir / "mega_settle_icon.png");
    // The size only shows that a picture was written; how it looks is left to the reader.
    EXPECT_GT(std::filesystem::file_size(dir / "mega_settle_icon.png"), 1000u);
}

}  // namespace
