/*
 * Checks the streak window: the reward progress, the hint for a won or a waiting day, and the
 * calendar with its month pages. A test sets up a run of days with WinStreak, whose flag tells
 * whether today is already won, and opens the window afterwards. Expected values for the calendar
 * are worked out from today's date, so they hold on whatever day the tests run. Moving between
 * months is tried through the arrows, a direct jump and simulated drags, and the window's month
 * index and the calendar's nearest page must agree after each move.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/input/EventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VirtualList.h"
#include "engine/ui/ScreenPresenter.h"
#include "game/LevelFixture.h"
#include "support/ScreenshotCheck.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/UserData.h"
#include "game/features/MonthCalendar.h"
#include "game/features/UIStreakView.h"

namespace {

class UIStreakViewTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        reportLines_.clear();  // counted from here
    }
    void TearDown() override {
        if (auto w = manager_->GetWindow<UIStreak>()) w->Close();
        // Gives the window ten frames to finish closing before the base fixture is taken down.
        Frames(10);
        LevelFixture::TearDown();
    }

};

TEST_F(UIStreakViewTest, AWonDayShowsItsCountProgressAndTipWithoutACountdown) {
    DataCenter::Instance().UserData().PassedClassicLevelID = 20;
    WinStreak(13, true);
    auto window = OpenVisible<UIStreak>();
    auto* view = window->View();
    EXPECT_NE(std::find(reportLines_.begin(), reportLines_.end(), "streak_pv 13"), reportLines_.end());
    // Thirteen days count towards the goal of 14, and the slider shows the same share, about
    // 0.929.
    EXPECT_EQ(view->RewardCountTxt->GetText(), "13/14");
    EXPECT_NEAR(view->RewardSlider->Value(), 13.0f / 14, 1e-5);
    EXPECT_EQ(view->RewardEncourageTipsTxt->GetText(), engine::Format(StringOf(409), 14));
    EXPECT_TRUE(view->HintLightImgObj->ActiveSelf());
    EXPECT_FALSE(view->HintDarkImgObj->ActiveSelf());
    EXPECT_EQ(view->HintStreakDaysTxt->GetText(), "13");
    EXPECT_EQ(view->StreakHintTipsTxt->GetText(), StringOf(404));
    EXPECT_FALSE(view->HintGoBtnObj->ActiveSelf()) << "never on a won day";
    EXPECT_FALSE(view->CounterObj->ActiveSelf());
    EXPECT_FALSE(window->IsCountingDown());
    EXPECT_TRUE(view->LevelBtn->ActiveSelf());
}

TEST_F(UIStreakViewTest, TheGoButtonWaitsForSomethingLeftToPlay) {
    auto& data = DataCenter::Instance();
    const int last = LevelDataManager::GetMaxClassicLevelID();
    // The button goes away only when the last classic level is passed and the daily challenge is
    // done. Either one still open is enough to show it.
    const struct {
        int passed;
        bool dailyDone;
        bool go;
    } cases[] = {{20, false, true}, {20, true, true}, {last, false, true}, {last, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passed);
        data.UserData().PassedClassicLevelID = c.passed;
        data.DailyChallengeData().CompletedToday = c.dailyDone;
        // Four days won and today still waiting, so the dark hint shows 4 and the tip names 5, the
        // count a win today would bring.
        WinStreak(4, false);
        auto window = OpenVisible<UIStreak>();
        auto* view = window->View();
        EXPECT_EQ(view->HintGoBtnObj->ActiveSelf(), c.go) << c.dailyDone;
        EXPECT_TRUE(view->HintDarkImgObj->ActiveSelf());
        EXPECT_EQ(view->HintNoStreakDaysTxt->GetText(), "4");
        EXPECT_EQ(view->UnstreakHintTipsTxt->GetText(), engine::Format(StringOf(394), 5));
        EXPECT_TRUE(window->IsCountingDown());
        EXPECT_FALSE(view->LevelBtn->ActiveSelf());
        window->Close();
        Frames(5);
        // The shared pointer keeps the window object alive after Close, so its countdown can still
        // be asked about.
        EXPECT_FALSE(window->IsCountingDown()) << "the countdown ends with the window";
    }
}

TEST_F(UIStreakViewTest, TheArrowsStopAtTheFirstAndTheCurrentMonth) {
    WinStreak(15, true);
    auto window = OpenVisible<UIStreak>();
    auto* view = window->View();
    EXPECT_EQ(view->RewardCountTxt->GetText(), "15/21");
    // Past day 14 the slider is not the plain quotient. Day 14 sits at 0.6 and the remaining 0.4
    // is split over the seven days to 21, so day 15 is at about 0.657 and not at 15/21, about
    // 0.714.
    EXPECT_NEAR(view->RewardSlider->Value(), 0.6f + 0.4f / 7, 1e-5);
    const auto today = engine::DateTime::Today();
    const auto& months = window->Months();
    ASSERT_FALSE(months.empty());
    // The first month is fixed at June 2025, while the last one is the current month and moves
    // with the date.
    EXPECT_EQ(months.front().Year, 2025);
    EXPECT_EQ(months.front().Month, 6);
    EXPECT_EQ(window->CurrentMonthIndex(), static_cast<int>(months.size()) - 1);
    EXPECT_EQ(view->CalendarMonthTxt->GetText(), engine::DateTime(today.Year(), today.Month(), 1).ToString("MMMM yyyy"));
    EXPECT_FALSE(view->RightPageBtn->ActiveSelf());
    // With a single month in the list there is nowhere to go, so neither arrow shows.
    EXPECT_EQ(view->LeftPageBtn->ActiveSelf(), months.size() > 1);
    view->OnClickLeftMonthButton();
    // A jump far past the beginning must stop at index 0 and not leave the list.
    window->ChangeMonth(-1000);
    EXPECT_EQ(window->CurrentMonthIndex(), 0);
    EXPECT_EQ(view->CalendarMonthTxt->GetText(), "June 2025");
    EXPECT_FALSE(view->LeftPageBtn->ActiveSelf());
    EXPECT_EQ(view->RightPageBtn->ActiveSelf(), months.size() > 1);
}

TEST_F(UIStreakViewTest, TheMonthPageLightsTheRunAndTheArrowsMoveThePages) {
    WinStreak(9, false);
    auto window = OpenVisible<UIStreak>();
    Frames(2);
    auto* view = window->View();
    ASSERT_NE(view->Calendar, nullptr);
    const int current = window->CurrentMonthIndex();
    EXPECT_EQ(view->Calendar->NearestIndex(), current);
    auto* page = view->Calendar->HolderAt(current);
    ASSERT_NE(page, nullptr);
    const auto today = engine::DateTime::Today();
    const int y = today.Year(), m = today.Month();
    // The weekday of the first gives the number of empty cells before day 1. With o = 3 and 31
    // days, cells 0 to 2 are hidden, cell 3 shows day 1 and cell 33 shows day 31.
    const int o = static_cast<int>(engine::DateTime(y, m, 1).DayOfWeek());
    const int d = engine::DateTime::DaysInMonth(y, m);
    // The expected runs come from StreakMonth and the stored records, so the loop below checks
    // what the page draws from them and not how they are computed.
    const auto runs = StreakMonth::StreakDaysInMonth(engine::DateTime(y, m, 1), engine::DateTime(y, m, d),
                                                     DataCenter::Instance().UserData().WinningStreakRecords);
    ASSERT_EQ(page->DayObjs().size(), 42u);
    for (int i = 0; i < 42; ++i) {
        const int n = i - o + 1;
        EXPECT_EQ(page->DayObjs()[i]->ActiveSelf(), n >= 1 && n <= d) << i;
        // Cells outside the month are only checked for being hidden; their texts and dots do not
        // matter.
        if (n < 1 || n > d) continue;
        const bool lit = std::any_of(runs.begin(), runs.end(), [n](const StreakDay& r) { return n >= r.StartDay && n <= r.EndDay; });
        EXPECT_EQ(page->DayTxts()[i]->GetText(), std::to_string(n));
        EXPECT_EQ(page->DayLightImgs()[i]->ActiveSelf(), lit) << n;
        // Today is not won: its dark dot shows.
        EXPECT_EQ(page->DayDarkImgs()[i]->ActiveSelf(), n == today.Day()) << n;
    }
    const auto lines = StreakMonth::Lines(y, m, runs);
    EXPECT_EQ(page->LinesInUse(), static_cast<int>(lines.size()));
    for (int i = 0; i < page->LinesInUse(); ++i) EXPECT_TRUE(page->StreakLines()[i]->ActiveSelf());
    // The page may hold more line objects than it needs, and those beyond the ones in use must be
    // hidden.
    for (std::size_t i = lines.size(); i < page->StreakLines().size(); ++i) EXPECT_FALSE(page->StreakLines()[i]->ActiveSelf());
    // Without an earlier month there is no page to go back to, and current - 1 would index before
    // the start of the list.
    if (current == 0) return;
    view->OnClickLeftMonthButton();
    Frames(40);
    EXPECT_EQ(view->Calendar->NearestIndex(), current - 1);
    EXPECT_EQ(window->CurrentMonthIndex(), current - 1);
    ASSERT_NE(view->Calendar->HolderAt(current - 1), nullptr);
    const auto& prev = window->Months()[current - 1];
    EXPECT_EQ(view->CalendarMonthTxt->GetText(), engine::DateTime(prev.Year, prev.Month, 1).ToString("MMMM yyyy"));
    // A drag a third of a page back towards the current month springs back;
    // two thirds moves on to it.
    auto* scroll = view->Calendar->List->GetScrollRect();
    // A negative share moves the finger left, towards later months. The drags cover 270 and 630
    // canvas units, on either side of half a page. Their order matters: the first springs back, so
    // the second starts from the same earlier month.
    for (auto [share, expected] : {std::pair{-0.3f, current - 1}, std::pair{-0.7f, current}}) {
        engine::PointerEventData data;
        data.position = data.pressPosition = {540, 900};
        scroll->OnBeginDrag(data);
        Step();
        // A page is 900 wide on the canvas; the finger moves in screen pixels.
        data.position = {540 + share * 900 * scroll->GetGameObject()->GetTransform()->LossyScale().x, 900};
        scroll->OnDrag(data);
        Step();
        scroll->OnEndDrag(data);
        // Takes away the speed left by the drag, so the distance decides the page and not a fling.
        scroll->StopMovement();
        Frames(40);
        EXPECT_EQ(view->Calendar->NearestIndex(), expected) << share;
        EXPECT_EQ(window->CurrentMonthIndex(), expected) << share;
        // The distance from the content's left edge to the view's left edge must be a whole number
        // of pages, for instance 1800 for index 2. This shows that the page has come to rest and
        // is not merely the nearest.
        const float scrolled = scroll->ViewBounds().xMin() - scroll->ContentBounds().xMin();
        EXPECT_NEAR(scrolled, expected * 900.0f, 1.0f) << share;
    }
}

TEST_F(UIStreakViewTest, AWonAndAWaitingDayAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    DataCenter::Instance().UserData().PassedClassicLevelID = 20;
    // Waiting and won differ only in the flag given to WinStreak, so the two pictures can be
    // compared side by side.
    for (const auto& [won, name] : {std::pair{false, "streak_calendar_waiting.png"}, std::pair{true, "streak_calendar_won.png"}}) {
        WinStreak(9, won);
        auto window = OpenVisible<UIStreak>();
        Frames(2);
        EXPECT_NE(qmtest::SaveArtefactScreenshot(presenter, name), nullptr) << name;
        window->Close();
        Frames(5);
    }
}

}  // namespace
