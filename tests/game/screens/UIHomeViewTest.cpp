#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/data/records/UserData.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/screens/UIHomeView.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/shell/UIToast.h"

namespace {

TEST(UIHomeViewTest, CoinsAboveFiveNinesShowAsFiveNinesPlus) {
    const std::pair<int, std::string> cases[] = {
        {0, "0"}, {99999, "99999"}, {100000, "99999+"}, {2000000000, "99999+"}};
    for (const auto& [coins, shown] : cases) EXPECT_EQ(UIHomeView::CoinText(coins), shown) << coins;
}

class UIHomeScreenTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        handle_ = BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& params) {
            std::string line = name;
            for (const auto& [key, value] : params) {
                if (const auto* text = std::get_if<std::string>(&value)) line += " " + *text;
            }
            events_.push_back(line);
        });
    }
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(handle_);
        GuideMgr::Instance().SetIsGuiding(false);
        if (manager_->GetWindow<UIWordBrain>()) manager_->CloseWindow<UIWordBrain>();
        if (manager_->GetWindow<UIHome>()) manager_->CloseWindow<UIHome>();
        Frames(4 * 60);  // toasts go
        ToastManager::Instance().Deinit();
        LevelFixture::TearDown();
    }

    static void Passed(int p) { DataCenter::Instance().UserData().PassedClassicLevelID = p; }
    std::shared_ptr<UIHome> Open() {
        home_ = manager_->OpenWindow<UIHome>();
        for (int n = 0; !home_->IsVisible() && n < 60; ++n) Step();
        EXPECT_TRUE(home_->IsVisible());
        return home_;
    }
    UIHomeView& View() { return *home_->View(); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }
    static std::string StringOf(int id) {
        return GameFramework::Config::ConfigTables::Instance().StringTableDict().at(id).description;
    }
    // Clicks and tells whether the toast showed.
    bool Toasted(const std::string& button, const std::string& toast) {
        View().OnButtonClick(button);
        Frames(40);
        std::vector<std::string> shown;
        if (auto* root = ToastManager::Instance().Root()) {
            for (auto* t : root->GetComponentsInChildren<UIToast>()) shown.push_back(t->TipText->GetText());
        }
        Frames(4 * 60);  // one toast at a time
        return std::find(shown.begin(), shown.end(), toast) != shown.end();
    }

    std::shared_ptr<UIHome> home_;
    std::vector<std::string> events_;
    engine::EventHandle handle_ = 0;
};

TEST_F(UIHomeScreenTest, TheCoinCounterFollowsTheCoinsAndIsFoundByItsName) {
    Passed(3);
    auto& data = DataCenter::Instance();
    data.AddCoin(99999 - data.Coin(), "test", false);
    Open();
    EXPECT_EQ(View().CoinTxt->GetText(), "99999");
    EXPECT_EQ(UICoinComponent::GetCoinDisplay("CoinDisplayInHome"), View().Coin);
    data.AddCoin(1, "test", true);
    EXPECT_EQ(View().CoinTxt->GetText(), "99999+");
    EXPECT_EQ(Count("home_pv"), 1);
}

TEST_F(UIHomeScreenTest, LockedButtonsTellWhenTheyOpenAndLeaveTheHomeAsItWas) {
    Passed(2);  // the next level is 3
    Open();
    EXPECT_TRUE(View().DailyLockObj->ActiveSelf());
    const std::pair<const char*, std::string> cases[] = {
        {"btn_Daily", StringOf(33)},
        {"btn_Mega", engine::Format(StringOf(426), 14)},
        {"btn_Streak", engine::Format(StringOf(393), 8)},
        {"btn_DailyTask", StringOf(469)},
        {"btn_Brain", StringOf(476)},
    };
    for (const auto& [button, toast] : cases) EXPECT_TRUE(Toasted(button, toast)) << button;
    EXPECT_TRUE(home_->IsVisible());
    EXPECT_EQ(manager_->GetWindow<UIHome>(), home_);

    manager_->CloseWindow<UIHome>();
    Passed(11);  // past the streak's own unlock level the toast names the next one
    Open();
    EXPECT_TRUE(Toasted("btn_Streak", engine::Format(StringOf(393), 13)));
}

TEST_F(UIHomeScreenTest, PlayClosesTheHomeAndEntersTheNewestLevel) {
    Passed(1);
    Open();
    View().OnButtonClick("btn_Play");
    View().OnButtonClick("btn_Play");  // within the click gate
    EXPECT_EQ(Count("classic_play_click home"), 1);
    for (int n = 0; n < 10 * 60 && !(GameApp::Instance().Level() &&
                                     GameApp::Instance().Level()->LevelStatus() == LevelStatus::Run); ++n) Step();
    ASSERT_NE(GameApp::Instance().Level(), nullptr);
    EXPECT_EQ(GameApp::Instance().Level()->LevelID(), 2);
    EXPECT_EQ(manager_->GetWindow<UIHome>(), nullptr);
}

TEST_F(UIHomeScreenTest, WordBrainWaitsOutATutorialAndOpensOverTheHome) {
    Passed(20);
    Open();
    GuideMgr::Instance().SetIsGuiding(true);
    View().OnButtonClick("btn_Brain");
    Frames(40);
    EXPECT_EQ(manager_->GetWindow<UIWordBrain>(), nullptr);
    GuideMgr::Instance().SetIsGuiding(false);
    View().OnButtonClick("btn_Brain");
    EXPECT_NE(manager_->GetWindow<UIWordBrain>(), nullptr);
    EXPECT_EQ(Count("word_brain_pv home"), 1);
    EXPECT_EQ(manager_->GetWindow<UIHome>(), home_) << "the home stays open";
}

TEST_F(UIHomeScreenTest, TheMaskGoesAfterThreeSecondsAndAnEarlyCloseLeavesNothingRunning) {
    Passed(3);
    Open();
    ASSERT_NE(View().MaskObj, nullptr);
    EXPECT_TRUE(View().MaskObj->ActiveSelf());
    Frames(3 * 60 + 10);
    EXPECT_FALSE(View().MaskObj->ActiveSelf());
    manager_->CloseWindow<UIHome>();
    Open();
    manager_->CloseWindow<UIHome>();
    home_.reset();
    Frames(4 * 60);  // the cancelled wait must not reach the gone view
}

}  // namespace
