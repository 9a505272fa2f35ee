/*
 * Checks the window shown after a win that extends the streak: the row of seven day marks, the
 * reward boxes and the way the window closes. A test writes a run of days into the user data,
 * opens the window, waits until its opening sequence allows a box to be clicked, then clicks and
 * compares coins, hints and report lines. Counts divisible by seven lead to one big box with a
 * fixed reward, other days to small boxes that share one drawn amount. Box clicks made before the
 * wait is over would come too early, so the order of these steps matters.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/LevelFixture.h"
#include "support/ScreenshotCheck.h"
#include "game/data/records/UserData.h"
#include "game/features/UIWinningStreakView.h"
#include "game/features/WinStreakTitle.h"
#include "game/ui/effects/UICoinComponent.h"

namespace {

class UIWinningStreakViewTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        reportLines_.clear();  // counted from here
    }
    void TearDown() override {
        if (auto w = manager_->GetWindow<UIWinningStreak>()) w->Close();
        Frames(30);
        LevelFixture::TearDown();
    }
    // A run of `days` days ending today, as the level flow leaves it before
    // opening the window.
    static void Streak(int days, bool unlocked = true) {
        auto& data = DataCenter::Instance();
        auto& user = data.UserData();
        const auto today = engine::DateTime::Today();
        // Both ends of the run are included, so Streak(7) starts six days ago and Streak(1) starts
        // and ends today.
        user.SetWinningStreakRecords(today.AddDays(-(days - 1)).Ticks(), today.Ticks());
        // With unlocked false the flag is simply left as it is, which lets the window's first
        // showing be tested.
        if (unlocked) user.SetWinStreakUnLock();
        data.GetWinningStreakDate();
    }
    void UntilBoxes(const std::shared_ptr<UIWinningStreak>& w) {
        // Steps for at most ten seconds until either kind of box accepts clicks: CanClick on small
        // days, CanBigClick on big ones. The assertion needs a function returning void and leaves
        // only this helper when it fails.
        for (int n = 0; n < 10 * 60 && !(w->CanClick() || w->CanBigClick()); ++n) Step();
        ASSERT_TRUE(w->CanClick() || w->CanBigClick());
    }
    // Counts whole lines that are equal, so the parameters in a report line have to match as well.
    int Count(const std::string& line) const { return static_cast<int>(std::count(reportLines_.begin(), reportLines_.end(), line)); }

};

TEST_F(UIWinningStreakViewTest, EveryWeekEndsOnTheBigBoxWithCoinsAndAHint) {
    for (int count : {7, 14, 21}) {
        SCOPED_TRACE(count);
        Streak(count);
        auto& data = DataCenter::Instance();
        // Read anew for each count, because the rewards of the earlier rounds stay in the user
        // data.
        const int coins = data.Coin();
        const int hints = data.UserData().HintItemCount;
        auto window = OpenVisible<UIWinningStreak>();
        auto* view = window->View();
        EXPECT_TRUE(window->IsBigWin());
        // Days fill a row of seven from index 0, so 7, 14 and 21 all land on index 6.
        EXPECT_EQ(window->CurrentIndex(), 6);
        EXPECT_TRUE(view->BigObj->ActiveSelf());
        EXPECT_FALSE(view->NormalObj->ActiveSelf());
        EXPECT_EQ(view->NextWSCount->GetText(), engine::Format(StringOf(388), count));
        EXPECT_EQ(view->RewardBigTxt->GetText(), " x100");
        for (int h = 0; h < 6; ++h) EXPECT_TRUE(view->WinStreakTitles[h]->IsWinObj->ActiveSelf()) << h;
        EXPECT_FALSE(view->WinStreakTitles[6]->IsWinObj->ActiveSelf()) << "today's mark is the sequence's";
        UntilBoxes(window);
        EXPECT_TRUE(view->WinStreakTitles[6]->IsWinObj->ActiveSelf());
        EXPECT_NEAR(view->Slider->Value(), 1.0f, 1e-5);
        view->OnButtonClick("btn_Box01");  // not on a big day
        EXPECT_EQ(data.Coin(), coins);
        view->OnButtonClick("btn_BigBox");
        // The second click on the opened box must pay nothing: the checks below expect 100 coins,
        // one hint and one report, not two of each.
        view->OnButtonClick("btn_BigBox");
        EXPECT_EQ(data.Coin(), coins + 100);
        EXPECT_EQ(data.UserData().HintItemCount, hints + 1);
        EXPECT_EQ(Count("reward_claim_click " + std::to_string(count) + "_day_reward"), 1);
        window->Close();
        Frames(10);
    }
}

TEST_F(UIWinningStreakViewTest, TheEighthDayStartsANewRowWithSmallBoxesOfOneAmount) {
    Streak(8);
    const int coins = DataCenter::Instance().Coin();
    auto window = OpenVisible<UIWinningStreak>();
    auto* view = window->View();
    EXPECT_FALSE(window->IsBigWin());
    // Day 8 is the first of the second row. Its own mark is still off because the opening sequence
    // has not set it yet, so the whole row starts empty.
    EXPECT_EQ(window->CurrentIndex(), 0);
    for (int h = 0; h < 7; ++h) EXPECT_FALSE(view->WinStreakTitles[h]->IsWinObj->ActiveSelf()) << h;
    // The next big day after 8 is 14, whereas on a big day this text names the day itself.
    EXPECT_EQ(view->NextWSCount->GetText(), engine::Format(StringOf(388), 14));
    EXPECT_EQ(view->RewardTxt->GetText(), engine::Format(" x{0}", window->CoinCount()));
    UntilBoxes(window);
    view->OnButtonClick("btn_Box02");
    view->OnButtonClick("btn_Box03");  // only one box opens
    // The amount is drawn once for the window and not per box, so the payout can be compared with
    // CoinCount whichever box was clicked first.
    EXPECT_EQ(DataCenter::Instance().Coin(), coins + window->CoinCount());
    EXPECT_EQ(Count("reward_claim_click 8_day_reward"), 1);
}

TEST_F(UIWinningStreakViewTest, TheFirstShowingGuidesAndUnlocksTheStreak) {
    Streak(1, false);
    auto window = OpenVisible<UIWinningStreak>();
    auto* view = window->View();
    EXPECT_TRUE(window->IsGuide());
    // Opening the window is what unlocks the streak, as the run was written without the flag.
    EXPECT_TRUE(DataCenter::Instance().UserData().IsWinStreakUnLock);
    EXPECT_TRUE(view->GuideTxtObj->ActiveSelf());
    EXPECT_EQ(view->TipTxt->GetText(), StringOf(390));
    EXPECT_EQ(view->ContinueBtnTxt->GetText(), StringOf(391));
    window->Close();
    Frames(10);

    // The streak is unlocked by now, so the second showing has no guide and uses the ordinary
    // texts.
    Streak(2);
    window = OpenVisible<UIWinningStreak>();
    EXPECT_FALSE(window->IsGuide());
    EXPECT_FALSE(window->View()->GuideTxtObj->ActiveSelf());
    EXPECT_EQ(window->View()->TipTxt->GetText(), StringOf(413));
    EXPECT_EQ(window->View()->ContinueBtnTxt->GetText(), StringOf(387));
}

TEST_F(UIWinningStreakViewTest, CountsAndTipsStayInTheirRanges) {
    // Up to day 11 the pairs follow 411 + count, so day 6 gives 417 and day 11 gives 422. Days 12
    // and 17 are back at 418, which fits a cycle of five tips.
    const std::pair<int, int> tips[] = {{1, 412}, {6, 417}, {7, 418}, {11, 422}, {12, 418}, {17, 418}};
    for (const auto& [count, id] : tips) EXPECT_EQ(UIWinningStreakView::TipId(count), id) << count;
    // The day before, 10004, is over the limit as well, so the old and the new count both stop at
    // 9999.
    Streak(10005);
    auto window = OpenVisible<UIWinningStreak>();
    EXPECT_EQ(window->View()->NewWSCount->GetText(), "9999");
    EXPECT_EQ(window->View()->OldWSCount->GetText(), "9999");
}

TEST_F(UIWinningStreakViewTest, SmallBoxesPayFromTheSeededDraw) {
    // Each pair sits at the edge of a band: 0 to 39 pays 30, 40 to 69 pays 50, 70 to 84 pays 80
    // and 85 to 99 pays 100. The widths 40, 30, 15 and 15 are the shares expected from the draws
    // below.
    const std::pair<int, int> edges[] = {{0, 30}, {39, 30}, {40, 50}, {69, 50}, {70, 80}, {84, 80}, {85, 100}, {99, 100}};
    for (const auto& [r, coins] : edges) EXPECT_EQ(UIWinningStreakView::CoinForDraw(r), coins) << r;
    // A fixed seed makes the sample repeatable, so the tolerance cannot fail by chance on some
    // runs only.
    engine::Random::InitState(7);
    std::map<int, int> seen;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) ++seen[UIWinningStreak::GetRangeCoin()];
    EXPECT_EQ(seen.size(), 4u);
    // Of 4000 draws about 1600 should pay 30; the tolerance of 0.03 allows 120 more or fewer.
    EXPECT_NEAR(seen[30] / double(draws), 0.40, 0.03);
    EXPECT_NEAR(seen[50] / double(draws), 0.30, 0.03);
    EXPECT_NEAR(seen[80] / double(draws), 0.15, 0.03);
    EXPECT_NEAR(seen[100] / double(draws), 0.15, 0.03);
}

TEST_F(UIWinningStreakViewTest, ContinueFliesTheCoinsAndClosesOnceEvenWithoutTheCounter) {
    for (bool withCounter : {true, false}) {
        SCOPED_TRACE(withCounter);
        Streak(9);
        auto window = OpenVisible<UIWinningStreak>();
        auto* view = window->View();
        if (!withCounter) {
            // Takes the counter away before the coins fly. The view's pointer is cleared too, so
            // that it does not point at a destroyed object.
            engine::Object::DestroyImmediate(view->CoinObj);
            view->CoinObj = nullptr;
            ASSERT_EQ(UICoinComponent::GetCoinDisplay(UIWinningStreak::CoinDisplayName), nullptr);
        }
        UntilBoxes(window);
        view->OnButtonClick("btn_Box01");
        Frames(2 * 60);
        // Kept as a Ref and asked again in every frame, because the counter can disappear together
        // with the window while the loop still runs.
        engine::Ref<UICoinComponent> counter(UICoinComponent::GetCoinDisplay(UIWinningStreak::CoinDisplayName));
        // First among its siblings, so that raising it shows.
        if (auto* c = counter.Get()) c->GetTransform()->SetSiblingIndex(0);
        const int place = counter ? counter->GetTransform()->GetSiblingIndex() : -1;
        view->OnButtonClick("btn_Continue");
        // A second press during the flight must not upset the closing.
        view->OnButtonClick("btn_Continue");
        // The coin flight of the default effect profile takes about 10 s; the
        // counter is raised over the boxes for it and then put back.
        bool raised = false, back = false;
        // Twenty seconds, about twice the flight, and the loop ends as soon as the window is gone.
        for (int n = 0; n < 20 * 60 && manager_->GetWindow<UIWinningStreak>(); ++n) {
            Step();
            if (auto* c = counter.Get()) {
                const int now = c->GetTransform()->GetSiblingIndex();
                raised = raised || now != place;
                // Being at the old place counts as back only after the counter was seen elsewhere;
                // otherwise the very first frame would already satisfy it.
                back = back || (raised && now == place);
            }
        }
        EXPECT_EQ(manager_->GetWindow<UIWinningStreak>(), nullptr) << "no level at its end: it only closes";
        if (withCounter) {
            EXPECT_TRUE(raised);
            EXPECT_TRUE(back);
        }
        // Gives up the last reference held here before the frames run, so the next round starts
        // without the old window.
        window.reset();
        Frames(30);
    }
}

TEST_F(UIWinningStreakViewTest, ASmallAndABigDayAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    for (const auto& [count, name] : {std::pair{10, "streak_small_day.png"}, std::pair{14, "streak_big_day.png"}}) {
        Streak(count);
        auto window = OpenVisible<UIWinningStreak>();
        UntilBoxes(window);
        // 14 is divisible by seven and has only the big box to click, while 10 is a small day and
        // offers the small ones.
        window->View()->OnButtonClick(count % 7 == 0 ? "btn_BigBox" : "btn_Box02");
        Frames(2 * 60);  // the box open and continue shown
        EXPECT_NE(qmtest::SaveArtefactScreenshot(presenter, name), nullptr) << name;
        window->Close();
        Frames(10);
    }
}

}  // namespace
