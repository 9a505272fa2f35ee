/*
 * Opens the bonus word jar over a playing level and checks its look, its payouts and the ways it
 * closes. OpenJar stores a score, enters the level and presses the level's own button; the tests
 * then press buttons by path and step frames until an effect is over. Reported events are
 * collected as text lines in `events_` and counted by exact match. The jar borrows the level's
 * coin counter while it is open, so several tests check that the counter goes back. A claim costs
 * 20 points, which is also the score of a full jar.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/data/records/UserData.h"
#include "game/features/UIBonusWordView.h"
#include "game/screens/UILevelMainView.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/shell/ToastManager.h"
#include "mediation/api/VesmerMediation.h"

namespace {

using Tarnwick::Api::VesmerMediation;

// The jar over a playing level with the level's coin counter.
class UIBonusWordViewTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        StartAds();
        SetAd(true, true);
        Frames(2);
        // Added after the first frames, so events from starting up are not in the list.
        handle_ = BiReport::Instance().OnEvent.Add(
            [this](const std::string& name, const BiParams& params) { events_.push_back(ReportLine(name, params)); });
    }
    void TearDown() override {
        // The handler writes into this fixture, so it goes first; the frames run below could
        // otherwise still report into it.
        BiReport::Instance().OnEvent.Remove(handle_);
        Frames(2 * 60);
        ToastManager::Instance().Deinit();
        LevelFixture::TearDown();
    }

    // `ready` tells whether an ad can be shown, `rewarded` whether watching it earns the reward.
    void SetAd(bool ready, bool rewarded) {
        UseAds(ready, rewarded ? qmtest::StandInAds::Reward::Rewarded : qmtest::StandInAds::Reward::NotRewarded);
    }

    std::shared_ptr<UIBonusWord> OpenJar(int score) {
        // Stored before the level is entered, so both the level view and the jar start from this
        // score.
        DataCenter::Instance().UserData().BonusScore = score;
        Enter(15);
        Step(0.6);
        manager_->GetWindow<UILevelMain>()->View()->OnButtonClick("BonusWord");
        auto jar = manager_->GetWindow<UIBonusWord>();
        Frames(3);
        // An ASSERT cannot be used in a function that returns a value, so a jar that failed to
        // open is reported here and may still be returned as null.
        EXPECT_TRUE(jar && jar->IsVisible());
        return jar;
    }
    // Stops without a failure when the limit of 900 frames is reached, so callers check the
    // condition again afterwards.
    void RunUntil(const std::function<bool()>& done, int limit = 15 * 60) {
        for (int n = 0; !done() && n < limit; ++n) Step();
    }
    // A press on the jar's button at `path`, as a finger gives it.
    static void Click(const std::shared_ptr<UIBonusWord>& jar, const std::string& path) {
        auto* object = jar->View()->GetTransform()->Find(path);
        // ASSERT leaves only this function. The calling test goes on, with the failure recorded.
        ASSERT_NE(object, nullptr) << path;
        object->GetGameObject()->GetComponent<engine::Button>()->Press();
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }
    static int Coins() { return DataCenter::Instance().Coin(); }
    static int Score() { return DataCenter::Instance().UserData().BonusScore; }

    std::vector<std::string> events_;
    engine::EventHandle handle_ = 0;
};

TEST_F(UIBonusWordViewTest, TheFillTheCountAndTheButtonsFollowTheScore) {
    struct Case {
        int score;
        float width;
        bool buttons;
    };
    // The bar is 708 wide at 20 points, so 10 gives 354, and 27 is capped at 708. The claim
    // buttons appear from 20 on.
    for (const Case& c : {Case{0, 0, false}, Case{10, 354, false}, Case{20, 708, true}, Case{27, 708, true}}) {
        SCOPED_TRACE(c.score);
        auto jar = OpenJar(c.score);
        auto* v = jar->View();
        EXPECT_FLOAT_EQ(v->ProgressImageTrans->SizeDelta().x, c.width);
        // The text is not capped as the bar is: 27 points read "27/20".
        EXPECT_EQ(v->ProgressText->GetText(), std::to_string(c.score) + "/20");
        EXPECT_EQ(v->ButtonPanelObj->ActiveSelf(), c.buttons);
        EXPECT_FLOAT_EQ(v->ContentPanelTrans->SizeDelta().y, c.buttons ? 1053.0f : 787.0f);
        EXPECT_TRUE(v->NoBonusWordText->ActiveSelf()) << "no bonus word found yet";
        EXPECT_FALSE(v->ScrollArea->ActiveSelf());
        EXPECT_EQ(Count("bonus_words_pv classic_gaming click " + std::to_string(c.score)), 1);
        GameApp::Instance().ExitLevel();
        Frames(2);
        // Each round expects one event for its own score, so the list starts empty again.
        events_.clear();
    }
}

TEST_F(UIBonusWordViewTest, AHundredShowsAsNinetyNinePlusWithAFullJar) {
    DataCenter::Instance().UserData().BonusScore = 100;
    auto& view = *[&] {
        Enter(15);
        return manager_->GetWindow<UILevelMain>()->View();
    }();
    EXPECT_EQ(view.BonusWordScoreText->GetText(), "99+");
    // 100 of 20 would be five times full; the fill stops at 1.
    EXPECT_FLOAT_EQ(view.BonusWordProgressImage->FillAmount(), 1.0f);
    EXPECT_TRUE(view.BonusReddotObj->ActiveSelf());
}

TEST_F(UIBonusWordViewTest, ClaimsTakeTwentyAtATimeAndTheLastClosesTheJar) {
    // Payouts are measured against this, so the test does not depend on the coins the player
    // starts with.
    const int before = Coins();
    // 45 points cover two claims: 45 to 25 leaves enough for another, 25 to 5 does not.
    auto jar = OpenJar(45);
    auto* counter = UICoinComponent::GetCoinDisplay("CoinDisplayInLevel");
    ASSERT_NE(counter, nullptr);

    Click(jar, "Panel/Buttons/GetAwardButton");
    EXPECT_EQ(Score(), 25);
    // The coins are booked at once, while the animation still runs.
    EXPECT_EQ(Coins(), before + 20);
    EXPECT_EQ(Count("coin_change bonus_words_claim 20"), 1);
    EXPECT_TRUE(jar->AnimationPlaying());
    Click(jar, "Mask");  // ignored while coins fly
    Click(jar, "Panel/btn_Return");
    EXPECT_EQ(Count("dlg_close blank_click"), 0);
    RunUntil([&] { return !jar->AnimationPlaying(); });
    // The jar stays open because the remaining 25 points allow another claim.
    EXPECT_NE(manager_->GetWindow<UIBonusWord>(), nullptr);
    EXPECT_TRUE(jar->ButtonsActive());

    Click(jar, "Panel/Buttons/GetAwardButton");
    EXPECT_EQ(Score(), 5);
    // Five points are too few, so the buttons go at once, before the jar closes by itself.
    EXPECT_FALSE(jar->ButtonsActive());
    RunUntil([&] { return manager_->GetWindow<UIBonusWord>() == nullptr; });
    EXPECT_EQ(manager_->GetWindow<UIBonusWord>(), nullptr);
    // The counter was moved to the jar while it was open. It has to be back under its own parent,
    // or it would go with the window.
    EXPECT_EQ(counter->GetTransform()->Parent()->GetGameObject()->Name(), "Top");
    EXPECT_EQ(Coins(), before + 40);
}

TEST_F(UIBonusWordViewTest, TheMaskAndTheCloseButtonReportTheirWay) {
    for (const char* button : {"Mask", "Panel/btn_Return"}) {
        // Three points are below a full jar, so the claim buttons play no part in how it closes.
        auto jar = OpenJar(3);
        Click(jar, button);
        RunUntil([&] { return manager_->GetWindow<UIBonusWord>() == nullptr; }, 120);
        EXPECT_EQ(manager_->GetWindow<UIBonusWord>(), nullptr);
        GameApp::Instance().ExitLevel();
        Frames(2);
    }
    // Counted after both rounds: each way of closing must have reported its own reason exactly
    // once.
    EXPECT_EQ(Count("dlg_close blank_click"), 1);
    EXPECT_EQ(Count("dlg_close dlg_click"), 1);
}

TEST_F(UIBonusWordViewTest, ADoubleClaimPaysFortyOnlyForAWatchedAd) {
    const int before = Coins();
    auto jar = OpenJar(20);
    // The ad is shown but earns no reward, so neither points nor coins may move, and the jar has
    // to stay usable for the second try.
    SetAd(true, false);
    Click(jar, "Panel/Buttons/GetDoubleAwardButton");
    Frames(10);
    EXPECT_EQ(Score(), 20);
    EXPECT_EQ(Coins(), before);

    SetAd(true, true);
    Click(jar, "Panel/Buttons/GetDoubleAwardButton");
    // The payout follows the ad, some frames after the press, so the test waits for the score to
    // change.
    RunUntil([&] { return Score() != 20; }, 600);
    EXPECT_EQ(Score(), 0);
    // Twice the usual 20 coins, for the same 20 points.
    EXPECT_EQ(Coins(), before + 40);
    EXPECT_EQ(Count("coin_change bonus_words_double 40"), 1);
    RunUntil([&] { return manager_->GetWindow<UIBonusWord>() == nullptr; });
}

TEST_F(UIBonusWordViewTest, ClosedByTheLevelFlowTheJarGivesTheCounterBack) {
    auto jar = OpenJar(20);
    auto* level = manager_->GetWindow<UILevelMain>()->View();
    auto* counter = level->CoinComponent;
    EXPECT_EQ(counter->GetTransform()->Parent(), jar->View()->ViewRoot()) << "shown above the jar";
    // Closes the window from outside, without a claim or a button, so the counter must be handed
    // back by the closing itself.
    manager_->CloseWindow<UIBonusWord>();  // as at the pass
    Frames(2);
    ASSERT_EQ(UICoinComponent::GetCoinDisplay("CoinDisplayInLevel"), counter);
    EXPECT_EQ(counter->GetTransform()->Parent()->GetGameObject()->Name(), "Top");
}

TEST_F(UIBonusWordViewTest, TheWordsListNewestFirstAndScrollOnlyWhenTallerThanTheirArea) {
    for (const auto& [words, scrolls] : {std::pair{2, false}, std::pair{80, true}}) {
        SCOPED_TRACE(words);
        auto& level = Enter(15);
        // Added between entering the level and opening the jar, which OpenJar leaves no room for,
        // so the steps are written out here.
        for (int i = 0; i < words; ++i) level.RuntimeData()->AddFoundBonusWord("WORD" + std::to_string(i));
        Step(0.6);
        manager_->GetWindow<UILevelMain>()->View()->OnButtonClick("BonusWord");
        Frames(3);
        auto jar = manager_->GetWindow<UIBonusWord>();
        ASSERT_NE(jar, nullptr);
        auto* v = jar->View();
        EXPECT_FALSE(v->NoBonusWordText->ActiveSelf());
        EXPECT_TRUE(v->ScrollArea->ActiveSelf());
        const std::string& text = v->BonusWordText->GetText();
        // rfind from position 0 tests for a beginning. The word added last must come first: WORD1
        // of 2, WORD79 of 80.
        EXPECT_EQ(text.rfind("WORD" + std::to_string(words - 1), 0), 0u) << text;
        auto* scroll = v->ScrollArea->GetComponent<engine::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->Vertical(), scrolls);
        GameApp::Instance().ExitLevel();
        Frames(2);
    }
}

// Kept as an artefact of the run, for a reader to look at.
TEST_F(UIBonusWordViewTest, TheOpenJarAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    auto jar = OpenJar(24);
    // Lets the jar settle before the picture is taken.
    Frames(30);
    const auto dir = std::filesystem::path(QM_ARTEFACTS_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const auto file = dir / "bonus_word_jar.png";
    presenter.SaveScreenshot(file);
    // Rules out an empty or broken-off picture; what it shows is not compared with anything.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
