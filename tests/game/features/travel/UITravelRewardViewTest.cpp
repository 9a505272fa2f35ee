/*
 * Exercises the lap reward dialog over the settle screen: what each button pays, that it pays
 * once, and that control goes back afterwards. Open shows the settle screen first and then the
 * dialog with a start value, and a finished dialog leaves that value in TravelRewardReturned.
 * SetAd picks how the ad ends, and reports are kept as text lines in events_ for counting. Waits
 * step frames up to a limit, so a dialog that never finishes fails its checks and does not hang.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/features/travel/UITravelRewardView.h"
#include "game/screens/UISettleView.h"
#include "game/ui/effects/UICoinComponent.h"
#include "mediation/api/VesmerMediation.h"

namespace {

using Tarnwick::Api::VesmerMediation;

// The lap reward over a settle screen, on Android timings.
class UITravelRewardViewTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        ABTestManager::Instance().SetIsAndroid(true);
        StartAds();
        SetAd(true);
        Frames(2);
        // Added last, so that nothing reported while the ads start ends up in events_.
        handle_ = BiReport::Instance().OnEvent.Add(
            [this](const std::string& name, const BiParams& params) { events_.push_back(ReportLine(name, params)); });
    }
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(handle_);
        // A dialog still open stops its waits as it closes.
        if (manager_->GetWindow<UITravelReward>()) manager_->CloseWindow<UITravelReward>();
        // Closed after the dialog that lies over it; the frames below let both closes finish
        // before the fixture is torn down.
        if (manager_->GetWindow<UISettle>()) manager_->CloseWindow<UISettle>();
        Frames(60);
        LevelFixture::TearDown();
    }

    void SetAd(bool rewarded) {
        UseAds(true, rewarded ? qmtest::StandInAds::Reward::Rewarded : qmtest::StandInAds::Reward::NotRewarded);
    }

    std::shared_ptr<UITravelReward> Open(int totalStart = 37) {
        settle_ = manager_->OpenWindow<UISettle>();
        // A plan this level did not complete: the settle screen opens no
        // lap reward of its own.
        settle_->SetData(0.2f, 0.4f, 10, 20, 30, "", 0, 10);
        RunUntil([&] { return settle_->IsVisible(); }, 60);
        auto reward = manager_->OpenWindow<UITravelReward>();
        reward->SetStart(totalStart);
        RunUntil([&] { return reward->IsVisible(); }, 60);
        EXPECT_TRUE(reward->IsVisible());
        return reward;
    }
    // Reaching the limit is not a failure in itself, so callers check the state they waited for
    // afterwards.
    void RunUntil(const std::function<bool()>& done, int limit = 12 * 60) {
        for (int n = 0; !done() && n < limit; ++n) Step();
    }
    // Relies on TravelRewardReturned being negative until the dialog hands back. Valid only after
    // Open has set settle_.
    bool Returned() const { return settle_->TravelRewardReturned >= 0; }
    static int Coins() { return DataCenter::Instance().Coin(); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }

    std::shared_ptr<UISettle> settle_;
    std::vector<std::string> events_;
    engine::EventHandle handle_ = 0;
};

TEST_F(UITravelRewardViewTest, ClaimPaysFiftyOnceAndHandsBackToTheSettleScreen) {
    const int before = Coins();
    auto reward = Open();
    reward->View()->OnButtonClick("btn_Claim");
    // No frame runs between the three presses, so the first claim has to shut out both buttons at
    // once; otherwise the sum would pass 50.
    reward->View()->OnButtonClick("btn_Claim");
    reward->View()->OnButtonClick("btn_Double");
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(Count("coin_change travel_points_claim 50"), 1);
    RunUntil([&] { return Returned(); });
    EXPECT_EQ(settle_->TravelRewardReturned, 37);
    // Checked again after the hand-back, to catch a payment that arrives late.
    EXPECT_EQ(Coins(), before + 50);
    Frames(2);
    EXPECT_EQ(manager_->GetWindow<UITravelReward>(), nullptr);
    EXPECT_TRUE(settle_->HostObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(settle_->HostGroup()->Alpha(), 1.0f);
}

TEST_F(UITravelRewardViewTest, AFailedDoublePaysNothingAndLeavesBothButtons) {
    const int before = Coins();
    auto reward = Open();
    // Changed after Open, so the dialog opens with a rewarding ad set and the press meets the
    // failing one.
    SetAd(false);
    reward->View()->OnButtonClick("btn_Double");
    // Coins are compared only once the ad is over; an earlier check would miss a late payment.
    RunUntil([&] { return !reward->IsShowAD(); }, 300);
    EXPECT_EQ(Coins(), before);
    EXPECT_TRUE(reward->View()->ADBtn->Interactable());
    reward->View()->OnButtonClick("btn_Claim");
    EXPECT_EQ(Coins(), before + 50);
}

TEST_F(UITravelRewardViewTest, ARewardedDoublePaysAHundred) {
    const int before = Coins();
    // 12 differs from the default 37, so the value returned at the end has to come from this call.
    auto reward = Open(12);
    reward->View()->OnButtonClick("btn_Double");
    // Waits for a change of whatever size, so a payment of 50 would fail the next check and not
    // run into the limit.
    RunUntil([&] { return Coins() != before; }, 600);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(reward->View()->AddCoinTxt->GetText(), "x100");
    EXPECT_EQ(Count("coin_change travel_points_double 100"), 1);
    RunUntil([&] { return Returned(); });
    EXPECT_EQ(settle_->TravelRewardReturned, 12);
}

TEST_F(UITravelRewardViewTest, InTheRewardDelayGroupEarlyPlayersGetOnlyThePlainCollect) {
    StartServices({{"reword_scene_delay", Plinthar::ExperimentGroup::B}});
    // Set again after this second start, so the test does not rest on what the start does with the
    // earlier value.
    ABTestManager::Instance().SetIsAndroid(true);
    DataCenter::Instance().PassClassicLevel(12);
    const int before = Coins();
    auto reward = Open();
    auto* view = reward->View();
    EXPECT_TRUE(view->GetCoinObj->ActiveSelf());
    EXPECT_FALSE(view->DoubleObj->ActiveSelf());
    EXPECT_FALSE(view->ClaimObj->ActiveSelf());
    view->OnButtonClick("btn_GetCoin");
    EXPECT_EQ(Coins(), before + 50);
}

// Without its coin counter the dialog still pays, closes and gives the
// settle screen back, which would otherwise stay hidden.
TEST_F(UITravelRewardViewTest, WithoutItsCounterClaimStillHandsBack) {
    const int before = Coins();
    auto reward = Open();
    auto* counter = UICoinComponent::GetCoinDisplay("CoinDisplayInReward");
    ASSERT_NE(counter, nullptr);
    // Destroyed immediately, so the lookup right below can already confirm that the counter is
    // gone.
    engine::Object::DestroyImmediate(counter->GetGameObject());
    ASSERT_EQ(UICoinComponent::GetCoinDisplay("CoinDisplayInReward"), nullptr);
    Frames(3 * 60);  // the settle screen has faded out meanwhile
    // Confirms that the settle screen really is hidden, so finding it active at the end shows that
    // the hand-back restored it.
    EXPECT_FALSE(settle_->HostObject()->ActiveSelf());
    reward->View()->OnButtonClick("btn_Claim");
    EXPECT_EQ(Coins(), before + 50);
    RunUntil([&] { return Returned(); });
    EXPECT_TRUE(Returned());
    EXPECT_TRUE(settle_->HostObject()->ActiveSelf());
}

// Closed while its waits run, the dialog leaves nothing behind that would
// touch the gone view or fade the settle screen.
TEST_F(UITravelRewardViewTest, ClosedEarlyItLeavesNothingRunning) {
    auto reward = Open();
    // The dialog's waits still run at this point. The 300 frames after the close outlast them, so
    // one left behind would hide or fade the settle screen.
    Frames(30);
    manager_->CloseWindow<UITravelReward>();
    Frames(5 * 60);
    EXPECT_TRUE(settle_->HostObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(settle_->HostGroup()->Alpha(), 1.0f);
    EXPECT_FALSE(Returned());
}

// Kept as an artefact of the run, for a reader to look at.
TEST_F(UITravelRewardViewTest, TheLapRewardAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    Open();
    Frames(30);
    const auto dir = std::filesystem::path(QM_ARTEFACTS_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const auto file = dir / "travel_reward.png";
    presenter.SaveScreenshot(file);
    // The picture is not compared; the size only shows that something was written. file_size
    // throws for a missing file, which fails the test as well.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
