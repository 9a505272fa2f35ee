/*
 * Tests the settle screen shown after a won level: first its title choice and the geometry of its
 * glow flights, which need no window, and then the screen as it runs. The screen is given the
 * level's outcome before it becomes visible and then plays a chain of steps, such as glows, travel
 * ring, badge and rewards, that ends in the level buttons. A window opened by the chain, like the
 * lap reward, holds it up until the player has dealt with it. The tests advance frame by frame to
 * a given state, click, and compare the view, the coins and the reported events.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/data/config/EffectManager.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/UserData.h"
#include "game/features/ActivityManager.h"
#include "game/features/dailytask/UIDailyTaskView.h"
#include "game/features/travel/TravelCtrl.h"
#include "game/features/travel/UITravelRewardView.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/screens/UILevelMainView.h"
#include "game/screens/UIScoreView.h"
#include "game/screens/UISettleView.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/shell/UIToast.h"
#include "mediation/api/VesmerMediation.h"

namespace {

// With five titles, 0 to 4, and any four in a row different, a title can come back on the fourth
// pick after it at the earliest.
TEST(UISettleViewTest, AnyFourLevelEndsInARowShowFourDifferentTitles) {
    // A fixed seed, so that a failure can be repeated.
    engine::Random::InitState(7);
    std::vector<int> titles;
    for (int i = 0; i < 60; ++i) titles.push_back(UISettle::GetTitle());
    for (int t : titles) {
        EXPECT_GE(t, 0);
        EXPECT_LE(t, 4);
    }
    // Slides a window of four over the list; 60 titles give 57 windows, the last starting at index
    // 56. The set drops duplicates, so its size is 4 only if all differ.
    for (std::size_t i = 0; i + 4 <= titles.size(); ++i) {
        const std::set<int> four(titles.begin() + static_cast<std::ptrdiff_t>(i), titles.begin() + static_cast<std::ptrdiff_t>(i + 4));
        EXPECT_EQ(four.size(), 4u) << "at " << i;
    }
}

// By hand with the profile's 50 degrees, height ratio 1 and base distance
// 100: L = d / sin 50 = 130.54 for d = 100, and k = (d + L) / 100.
TEST(UISettleViewTest, TheGlowsControlPointsLeanByTheRhomboidsAngle) {
    const auto& p = EffectManager::Instance().Profile();
    // The numbers below hold for these three settings only. A changed profile stops the test here
    // and not at a puzzling coordinate.
    ASSERT_EQ(p.GameSuccess_GlowFlyRhomboidDegree, 50.0f);
    ASSERT_EQ(p.GameSuccess_GlowFlyRhomboidHeightRatio, 1.0f);
    ASSERT_EQ(p.GameSuccess_GlowFlyBaseDistance, 100);
    struct Case {
        engine::Vector2 s, e;
        engine::Vector3 c1, c2;
    };
    // The first point is the start plus L along phi, the second is the first plus the way from
    // start to end. For the first row, 130.54 * cos 50 = 83.91 and 130.54 * sin 50 = 100, and
    // adding (100, 0) gives 183.91 and 100.
    const Case cases[] = {
        // Rightwards: phi = alpha + theta = 50 degrees.
        {{0, 0}, {100, 0}, {83.91f, 100.0f, 0}, {183.91f, 100.0f, 0}},
        // Straight down (dx 0, dy < 0): phi = theta - alpha = -40 degrees.
        {{0, 0}, {0, -100}, {100.0f, -83.91f, 0}, {100.0f, -183.91f, 0}},
        // Leftwards (dy 0, dx < 0): phi = alpha - theta = 130 degrees.
        {{0, 0}, {-100, 0}, {-83.91f, 100.0f, 0}, {-183.91f, 100.0f, 0}},
    };
    for (const auto& c : cases) {
        // Folds both coordinates into one label: (0, -100) becomes -100000, so the rows stay
        // apart.
        SCOPED_TRACE(c.e.x + 1000 * c.e.y);
        const auto [c1, c2, k] = UISettle::CalculateControlPoint(c.s, c.e);
        EXPECT_NEAR(c1.x, c.c1.x, 0.01f);
        EXPECT_NEAR(c1.y, c.c1.y, 0.01f);
        EXPECT_NEAR(c2.x, c.c2.x, 0.01f);
        EXPECT_NEAR(c2.y, c.c2.y, 0.01f);
        EXPECT_EQ(c1.z, 0.0f);
        // The same for each row, as all three distances are 100: (100 + 130.54) / 100 = 2.3054.
        EXPECT_NEAR(k, 2.3054f, 1e-3);
    }
}

// The settle screen opened as the level flow opens it, with the level's
// outcome handed over before it shows.
class UISettleScreenTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // A player past the settle screen's tutorials; the tutorials' own
        // tests play them.
        auto& guides = DataCenter::Instance().GuideSaveData();
        guides.CompleteDailyButton();
        guides.CompleteMegaSettleGuide();
        DataCenter::Instance().ActivitySaveData().SetDailyTaskGuideShow(true);
        // Ads are started, and given a result that rewards, before a screen that may offer one is
        // opened.
        StartAds();
        SetAd(true);
        Frames(2);
        // Added after the first frames, so events from starting up are not counted. It captures
        // this fixture and therefore has to go in TearDown.
        handle_ = BiReport::Instance().OnEvent.Add(
            [this](const std::string& name, const BiParams& params) { events_.push_back(ReportLine(name, params)); });
    }
    // A test may end with windows open or closed, so each is looked up first. The lap reward goes
    // before the settle screen that opened it.
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(handle_);
        if (manager_->GetWindow<UITravelReward>()) manager_->CloseWindow<UITravelReward>();
        if (manager_->GetWindow<UISettle>()) manager_->CloseWindow<UISettle>();
        Frames(4 * 60);  // toasts go
        ToastManager::Instance().Deinit();
        LevelFixture::TearDown();
    }

    void SetAd(bool rewarded) {
        UseAds(true, rewarded ? qmtest::StandInAds::Reward::Rewarded : qmtest::StandInAds::Reward::NotRewarded);
    }
    // Sets the last classic level passed, so the next level is p + 1.
    static void Passed(int p) { DataCenter::Instance().UserData().PassedClassicLevelID = p; }

    // Badge progress 3 of 10 and a plan that is not completed, unless told.
    std::shared_ptr<UISettle> Open(float planStart = 0.2f, float planEnd = 0.4f, int badgeStart = 3, int badgeCount = 10) {
        settle_ = manager_->OpenWindow<UISettle>();
        // Comes between opening and the first step, so the data is there before the screen shows.
        // Of the three point values, 160 is the old target and 140 what the travel widget shows
        // after a completed lap.
        settle_->SetData(planStart, planEnd, 100, 140, 160, "Badges/badge_01.png", badgeStart, badgeCount);
        RunUntil([&] { return settle_->IsVisible(); }, 60);
        EXPECT_TRUE(settle_->IsVisible());
        return settle_;
    }
    // Tests the condition before each step, so one that already holds costs no time. It gives up
    // silently at the limit, so callers must check the outcome themselves.
    void RunUntil(const std::function<bool()>& done, int limit = 12 * 60) {
        for (int n = 0; !done() && n < limit; ++n) Step();
    }
    void UntilButtons() {
        RunUntil([&] { return settle_->LevelButtonsShown(); });
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(settle_->LevelButtonsShown());
    }
    UISettleView& View() { return *settle_->View(); }
    // Matches the complete line, the event's name followed by its parameters, as in
    // "classic_success_pv 1".
    int Count(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        if (auto* root = ToastManager::Instance().Root()) {
            for (auto* toast : root->GetComponentsInChildren<UIToast>()) out.push_back(toast->TipText->GetText());
        }
        return out;
    }

    // Keeps the window object alive after it has been closed, until it is reset or another one is
    // stored.
    std::shared_ptr<UISettle> settle_;
    std::vector<std::string> events_;
    engine::EventHandle handle_ = 0;
};

// Goes through the real flow from the first swipe to the next level, without the Open helper.
TEST_F(UISettleScreenTest, APassedLevelEndsOnTheSettleScreenAndPlayGoesOnToTheNextLevel) {
    auto& level = Enter(1);
    const auto& map = *level.GetWordMap();
    for (const auto& line : map.Lines) {
        Swipe(level, WordLine(line.EndPoint1, line.EndPoint2), map.GetMapCharsByWordLine(line), 0.2);
    }
    RunUntil([&] { return manager_->GetWindow<UISettle>() != nullptr; }, 20 * 60);
    // The flow opened the window, so the pointer that View and UntilButtons rely on has to be set
    // by hand.
    settle_ = manager_->GetWindow<UISettle>();
    ASSERT_NE(settle_, nullptr);
    // The place's progress as the flow hands it over: the levels done in it
    // before this one, of the levels it needs; the first level wins no badge.
    EXPECT_GT(settle_->BadgeCount, settle_->BadgeStart + 1);
    UntilButtons();
    EXPECT_EQ(Count("classic_success_pv 1"), 1);
    // The level window still exists behind the settle screen, only hidden.
    EXPECT_FALSE(manager_->GetWindow<UILevelMain>()->IsVisible());
    Frames(30);
    EXPECT_FLOAT_EQ(View().PlayBtnObj->GetTransform()->LocalScale().x, 1.0f) << "the play button has come in";
    View().OnButtonClick("btn_Play");
    EXPECT_EQ(Count("classic_play_click classic_success"), 1);
    // The next level is loaded over several frames, and its number is compared once it runs.
    RunUntil([&] { return GameApp::Instance().Level()->LevelStatus() == LevelStatus::Run; }, 10 * 60);
    EXPECT_EQ(GameApp::Instance().Level()->LevelID(), 2);
    EXPECT_EQ(manager_->GetWindow<UISettle>(), nullptr);
}

// Even levels from 16 on offer 100 coins for an ad, the play button lowered.
TEST_F(UISettleScreenTest, TheAdOfferShowsOnEvenLevelsFromSixteen) {
    struct Case {
        int next;
        bool offer;
    };
    // 14 is even but too early, 15 and 17 are odd, and from 16 on the even ones have the offer.
    for (const Case c : {Case{14, false}, Case{15, false}, Case{16, true}, Case{17, false}, Case{18, true}, Case{20, true}}) {
        SCOPED_TRACE(c.next);
        Passed(c.next - 1);
        Open();
        // Checked before the level buttons are out: the play button has its place as soon as the
        // screen is visible.
        EXPECT_FLOAT_EQ(View().PlayBtnObj->GetTransform()->LocalPosition().y, c.offer ? -123.0f : 0.0f);
        UntilButtons();
        EXPECT_EQ(View().RewardADObj->ActiveSelf(), c.offer);
        manager_->CloseWindow<UISettle>();
        Frames(2);
    }
}

TEST_F(UISettleScreenTest, PlayWaitsForTheAdCoinsAndThenGoesOn) {
    // The next level is 16, the first one with an offer.
    Passed(15);
    const int before = DataCenter::Instance().Coin();
    Open();
    UntilButtons();
    View().OnButtonClick("btn_Reward");
    RunUntil([&] { return settle_->HasCoinAni(); }, 300);
    ASSERT_TRUE(settle_->HasCoinAni());
    // The balance already holds the 100 coins while they are still flying; the flight is only for
    // show.
    EXPECT_EQ(DataCenter::Instance().Coin(), before + 100);
    // Without this wait the click gate could refuse the play, and the check would say nothing
    // about the coins.
    Frames(40);  // past the click gate
    View().OnButtonClick("btn_Play");
    EXPECT_FALSE(settle_->IsNextLevel()) << "no play while the coins fly";
    RunUntil([&] { return !settle_->HasCoinAni(); });
    Frames(30);
    // Once the coins have landed, the offer fades out and the play button moves back up from its
    // lowered place.
    EXPECT_FLOAT_EQ(View().PlayBtnObj->GetTransform()->LocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(View().RewardADObj->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_EQ(UICoinComponent::GetCoinDisplay("CoinDisplayInReward2")->CoinNumber(), before + 100);
    auto settle = settle_;
    View().OnButtonClick("btn_Play");
    EXPECT_TRUE(settle->IsNextLevel());
}

// Without the screen's coin counter the ad's coins are paid and have no
// flight, yet its end must come or "btn_Play" stays dead.
TEST_F(UISettleScreenTest, WithoutItsCoinCounterTheAdRewardStillFreesPlay) {
    Passed(15);
    const int before = DataCenter::Instance().Coin();
    Open();
    UntilButtons();
    // Removed at once and not at the end of the frame, so the reward finds no counter; the lookup
    // below confirms it.
    engine::Object::DestroyImmediate(View().Coin->GetGameObject());
    ASSERT_EQ(UICoinComponent::GetCoinDisplay("CoinDisplayInReward2"), nullptr);
    View().OnButtonClick("btn_Reward");
    // There is no flight to wait for, so the payment itself marks that the ad is over.
    RunUntil([&] { return DataCenter::Instance().Coin() == before + 100; }, 300);
    EXPECT_EQ(DataCenter::Instance().Coin(), before + 100);
    EXPECT_FALSE(settle_->HasCoinAni());
    Frames(40);
    auto settle = settle_;
    View().OnButtonClick("btn_Play");
    EXPECT_TRUE(settle->IsNextLevel());
}

// At sixty frames a second the second click comes about 0.17 s after the first and is dropped, and
// the third about 0.83 s after it and counts.
TEST_F(UISettleScreenTest, OfTwoClicksWithinHalfASecondOneCounts) {
    Passed(30);
    Open();
    UntilButtons();
    View().OnButtonClick("btn_Badge");
    Frames(10);
    View().OnButtonClick("btn_Badge");
    EXPECT_EQ(Count("travel_display_click classic_success"), 1);
    Frames(40);
    View().OnButtonClick("btn_Badge");
    EXPECT_EQ(Count("travel_display_click classic_success"), 2);
}

TEST_F(UISettleScreenTest, LockedButtonsTellWhenTheyOpen) {
    Passed(2);  // the next level is 3
    Open();
    UntilButtons();
    // Each button is paired with the toast it must raise; the text for "btn_Mega" has the number
    // 14 put in.
    const std::pair<const char*, std::string> cases[] = {
        {"btn_Daily", StringOf(33)},
        {"btn_Mega", engine::Format(StringOf(426), 14)},
        {"btn_DailyTask", StringOf(469)},
        {"btn_Brain", StringOf(476)},
    };
    for (const auto& [button, toast] : cases) {
        SCOPED_TRACE(button);
        View().OnButtonClick(button);
        // Gives the toast time to appear and also carries the test past the click gate.
        Frames(40);
        const auto shown = Toasts();
        Frames(4 * 60);  // one toast at a time
        EXPECT_NE(std::find(shown.begin(), shown.end(), toast), shown.end());
    }
    EXPECT_TRUE(settle_->IsVisible()) << "nothing else changed";
}

// The chain's end: the rate-us view after level 9, unless that level won
// the badge; no badge block past the last place; 99 of 100 is won.
TEST_F(UISettleScreenTest, TheBadgeStepAndTheRateUsView) {
    // start is the number of levels done in the place before this one, so the level just passed
    // makes it start + 1 of count.
    struct Case {
        int passed, start, count;
        bool block, won, rate;
    };
    // 9 + 1 = 10 of 10 wins the badge, and 98 + 1 = 99 of 100 does too, while 97 + 1 = 98 does
    // not. Level 9 appears twice to show that a won badge holds back the rate-us view.
    for (const Case c : {Case{9, 3, 10, true, false, true}, Case{9, 9, 10, true, true, false}, Case{30, 98, 100, true, true, false},
                         Case{30, 97, 100, true, false, false}, Case{1901, 3, 10, false, false, false}}) {
        SCOPED_TRACE(c.passed * 1000 + c.start);
        Passed(c.passed);
        Open(0.2f, 0.4f, c.start, c.count);
        // With a won badge the buttons do not come, and the wait runs its full 360 steps; only
        // then does their absence mean something.
        RunUntil([&] { return settle_->LevelButtonsShown(); }, 6 * 60);
        EXPECT_EQ(View().BadgeObj->ActiveSelf(), c.block);
        EXPECT_EQ(settle_->LevelButtonsShown(), !c.won);
        // Until the chain reaches its level buttons there is no way past it:
        // a play that skipped a won badge's panel would leave its place uncounted.
        if (c.won) {
            EXPECT_FLOAT_EQ(View().PlayBtnObj->GetTransform()->LocalScale().x, 0.0f);
            EXPECT_FALSE(View().ButtonOf(View().PlayBtnObj)->IsInteractable());
        }
        if (c.block) {
            // The text already counts the level just passed: a start of 3 reads "4/10".
            EXPECT_EQ(View().ProgressTxt->GetText(), engine::Format("{0}/{1}", c.start + 1, c.count));
        }
        EXPECT_EQ(manager_->GetWindow<UIScore>() != nullptr, c.rate);
        // An open rate-us view is closed before the settle screen, so the next row starts without
        // it.
        if (auto score = manager_->GetWindow<UIScore>()) score->Close();
        manager_->CloseWindow<UISettle>();
        Frames(2);
    }
}

TEST_F(UISettleScreenTest, AWonBadgeWaitsForItsPanelWhoseCollectShowsTheButtonsAtTheLastPlace) {
    // Level 1900 still has a badge block, while 1901 in the test before has none.
    Passed(1900);
    Open(0.2f, 0.4f, 9, 10);
    // Waits a fixed time and not for a condition, because the point is that nothing more happens
    // until the player collects.
    Frames(6 * 60);
    ASSERT_FALSE(settle_->LevelButtonsShown());
    auto* panel = View().ViewRoot()->Find("Content/BadgeGain");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    auto* collect = panel->Find("Panel/CollectObj/btn_Collect")->GetGameObject()->GetComponent<engine::Button>();
    // Fires the panel's own button, so the wiring from the button to the screen is tested too.
    collect->onClick.Invoke("btn_Collect");
    // The flight, then "Badge_gain_r" and the buttons 1.2 s later.
    Frames(60);
    // One second is not enough for the flight and the pause, so buttons already out here would
    // have come too early.
    EXPECT_FALSE(settle_->LevelButtonsShown());
    RunUntil([&] { return settle_->LevelButtonsShown(); }, 5 * 60);
    EXPECT_TRUE(settle_->LevelButtonsShown());
    EXPECT_NE(manager_->GetWindow("UISettle"), nullptr) << "the last place keeps the settle screen";
    EXPECT_EQ(manager_->GetWindow("UIBgCheck"), nullptr);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "\"Badge_gain_r\" put the panel away";
}

TEST_F(UISettleScreenTest, FewerGlowColoursThanPositionsGiveMagentaGlows) {
    ASSERT_FALSE(ABTestManager::Instance().IsTpFeedbackGroup()) << "the glow flight runs outside group B";
    settle_ = manager_->OpenWindow<UISettle>();
    settle_->SetData(0.2f, 0.4f, 100, 140, 160, "Badges/badge_01.png", 3, 10);
    // Three positions but one colour, handed over before the screen is visible; this is why the
    // test does not use Open.
    settle_->SetGlowEffectInfos({{300, 900, 0}, {500, 900, 0}, {700, 900, 0}}, {engine::Color{0, 0.5f, 1, 1}}, 120);
    RunUntil([&] { return settle_->IsVisible(); }, 60);
    ASSERT_EQ(settle_->GlowEffects().size(), 3u);
    // Reads the tint from the glow's own image, so it is the colour on screen that is compared and
    // not the list passed in.
    auto colour = [&](std::size_t i) {
        return settle_->GlowEffects()[i]->Find("animation/Image")->GetGameObject()->GetComponent<engine::Image>()->GetColor();
    };
    EXPECT_FLOAT_EQ(colour(0).b, 1.0f);
    EXPECT_FLOAT_EQ(colour(0).r, 0.0f);
    // The glows beyond the end of the colour list take magenta, (1, 0, 1), and the first keeps the
    // blue it was given.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_FLOAT_EQ(colour(i).r, 1.0f);
        EXPECT_FLOAT_EQ(colour(i).g, 0.0f);
        EXPECT_FLOAT_EQ(colour(i).b, 1.0f);
    }
    // Has to be false first, or the wait below would end at once and prove nothing.
    EXPECT_FALSE(settle_->IsAgain());
    RunUntil([&] { return settle_->IsAgain(); }, 4 * 60);
    EXPECT_TRUE(settle_->IsAgain()) << "the last glow's landing lets the sequence on";
    Frames(30);  // the others' flights float a little
    for (auto* glow : settle_->GlowEffects()) EXPECT_FALSE(glow->GetGameObject()->ActiveSelf());
}

TEST_F(UISettleScreenTest, TheDailyEntryIsHiddenOnceDoneAndLockedBelowTwentyFive) {
    struct Case {
        int next;
        bool done, shown, locked;
    };
    // Level 10 shows the entry locked, 25 is the first with it open, and at 30 the challenge is
    // already done, which hides the entry altogether.
    for (const Case c : {Case{10, false, true, true}, Case{25, false, true, false}, Case{30, true, false, false}}) {
        SCOPED_TRACE(c.next);
        Passed(c.next - 1);
        DataCenter::Instance().DailyChallengeData().CompletedToday = c.done;
        // The page event is counted for this row only.
        events_.clear();
        Open();
        EXPECT_EQ(View().DailyObj->ActiveSelf(), c.shown);
        // The event's parameter tells whether the daily entry was on show: 1 if so, 0 if not.
        EXPECT_EQ(Count(c.shown ? "classic_success_pv 1" : "classic_success_pv 0"), 1);
        if (c.shown) {
            EXPECT_EQ(View().DailyLockObj->ActiveSelf(), c.locked);
            EXPECT_FLOAT_EQ(View().DailyImg->GetColor().r, c.locked ? 0.5f : 1.0f);
        }
        manager_->CloseWindow<UISettle>();
        Frames(2);
    }
}

// Whichever icons the bottom row shows, they sit centred under the play button.
TEST_F(UISettleScreenTest, TheBottomRowStaysCentredWhateverItShows) {
    Passed(30);
    for (const bool dailyDone : {false, true}) {
        SCOPED_TRACE(dailyDone);
        DataCenter::Instance().DailyChallengeData().CompletedToday = dailyDone;
        Open();
        Frames(2);
        auto* row = View().DailyObj->GetTransform()->Parent()->GetGameObject()->GetRectTransform();
        // The positions are read right away, so the layout has to be up to date with the icons now
        // shown.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        // Starts beyond any real position, so the first visible icon sets both ends.
        float left = 1e9f, right = -1e9f;
        int shown = 0;
        for (int i = 0; i < row->ChildCount(); ++i) {
            auto* child = row->GetChild(i);
            // A hidden icon takes no part in the row, and its old position would spoil the ends.
            if (!child->GetGameObject()->ActiveSelf()) continue;
            ++shown;
            const float x = child->Position().x - row->Position().x;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        ASSERT_GE(shown, 1);
        EXPECT_EQ(View().DailyObj->ActiveSelf(), !dailyDone);
        // In a centred row the outer icons lie equally far from the middle, for example -150 and
        // 150, so their sum is 0. Icons in between are not checked.
        EXPECT_NEAR(left + right, 0.0f, 0.5f) << shown << " icons";
        manager_->CloseWindow<UISettle>();
        Frames(2);
    }
}

// A level that completes the plan: the ring fills to 1 and the points count
// to the old target in half the flight time, then the lap reward opens.
TEST_F(UISettleScreenTest, ACompletedPlanFillsTheRingAndOpensTheLapReward) {
    Passed(30);
    // An end below the start, 0.8 to 0.3, is what marks a completed plan: the ring has gone round
    // and begun again.
    Open(0.8f, 0.3f);
    RunUntil([&] { return manager_->GetWindow<UITravelReward>() && manager_->GetWindow<UITravelReward>()->IsVisible(); }, 6 * 60);
    ASSERT_NE(manager_->GetWindow<UITravelReward>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UITravelReward>()->TotalStart(), 160);
    EXPECT_EQ(View().Plan->_Travel->GetText(), "160");
    EXPECT_FALSE(settle_->LevelButtonsShown()) << "the chain waits for the lap reward";
    manager_->GetWindow<UITravelReward>()->View()->OnButtonClick("btn_Claim");
    RunUntil([&] { return settle_->LevelButtonsShown(); }, 15 * 60);
    EXPECT_EQ(settle_->TravelRewardReturned, 160);
    // After the reward the widget changes from the old target to the points of the new lap, and
    // the ring stands at the end value, 0.3.
    EXPECT_EQ(View().Plan->_Travel->GetText(), "140");
    // The lap's coins landed on the reward's counter; this one catches up.
    EXPECT_EQ(View().Coin->CoinNumber(), DataCenter::Instance().Coin());
    EXPECT_NEAR(View().Plan->_Plan->FillAmount(), 0.3f, 1e-4);
}

// The tasks' window the chain opens clears the tasks' red dot, as the tasks
// button does; the screen's coin counter stays, showing what the tasks paid.
TEST_F(UISettleScreenTest, TheDailyTasksStepClearsTheRedDotAndTheCounterShowsWhatTheyPaid) {
    Passed(29);
    ActivityManager::Instance().Init();
    // Puts progress on a task before the screen opens, so the chain has something to show and pay
    // out.
    DailyTaskMgr::Instance().AddProgress(DailyTaskType::MainLevel, 3);
    auto& activity = DataCenter::Instance().ActivitySaveData();
    activity.SetHasRedDotForDailyTask(true);
    const int before = DataCenter::Instance().Coin();
    Open();
    RunUntil([&] { return manager_->GetWindow<UIDailyTask>() != nullptr; }, 10 * 60);
    auto tasks = manager_->GetWindow<UIDailyTask>();
    ASSERT_NE(tasks, nullptr);
    EXPECT_FALSE(activity.HasRedDotForDailyTaskIcon);
    RunUntil([&] { return tasks->IsVisible(); }, 60);
    Step();
    // While the claims run the tasks' view takes no clicks, so the return button has to wait for
    // IsCanClick.
    ASSERT_FALSE(tasks->View()->IsCanClick) << "the claims play";
    RunUntil([&] { return tasks->View()->IsCanClick; }, 30 * 60);
    EXPECT_GT(DataCenter::Instance().Coin(), before);
    tasks->View()->OnButtonClick("btn_Return");
    // Gives up this test's own hold on the tasks' window, which is being left.
    tasks.reset();
    UntilButtons();
    auto* coin = UICoinComponent::GetCoinDisplay("CoinDisplayInReward2");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->GetGameObject()->ActiveInHierarchy()) << "the counter does not vanish with the tasks";
    EXPECT_EQ(coin->CoinNumber(), DataCenter::Instance().Coin());

    // Sets the dot again to try the other way in, the button on the settle screen.
    activity.SetHasRedDotForDailyTask(true);
    Frames(40);  // past the click gate
    View().OnButtonClick("btn_DailyTask");
    EXPECT_FALSE(activity.HasRedDotForDailyTaskIcon);
    Frames(2);
    if (manager_->GetWindow<UIDailyTask>()) manager_->CloseWindow<UIDailyTask>();
    Frames(2);
    // Both managers are singletons, so they are shut down here to keep the activity out of later
    // tests.
    DailyTaskMgr::Instance().Deinit();
    ActivityManager::Instance().Deinit();
}

TEST_F(UISettleScreenTest, ATapOnTheTravelWidgetReportsTheSettleScene) {
    Passed(30);
    Open();
    UntilButtons();
    auto* button = View().Plan->GetGameObject()->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Fires the button on the widget itself, not the view's click handler, so the widget has to
    // know which screen it sits on.
    button->onClick.Invoke("Travel");
    EXPECT_EQ(Count("travel_points_click classic_success"), 1);
}

// Closed during its sequence, the screen leaves nothing running that
// would touch it (the sanitizers watch the freed view).
TEST_F(UISettleScreenTest, ClosedDuringItsSequenceItLeavesNothingRunning) {
    Passed(30);
    // In the glow wait, the ring's fill, the pause before the lap reward.
    for (int frames : {1, 10, 25}) {
        SCOPED_TRACE(frames);
        // The plan is completed, so a chain still running after the close would go on to open the
        // lap reward.
        Open(0.8f, 0.3f);
        Frames(frames);
        manager_->CloseWindow<UISettle>();
        // Lets go of the fixture's pointer, so that it does not keep the closed window alive
        // during the frames that follow.
        settle_.reset();
        // As long as the lap reward is given to appear in the test of the completed plan, so a
        // leftover step has time to show itself.
        Frames(6 * 60);
        EXPECT_EQ(manager_->GetWindow<UITravelReward>(), nullptr);
    }
}

}  // namespace
