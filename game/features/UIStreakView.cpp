/*
 * Drives the streak screen: the month calendar, the reward bar, the level button and today's hint
 * with a countdown to midnight. Showing the window and a change of day both run RefreshData and
 * then RefreshUI, in that order, because the calendar's months are built from the dates set first.
 * The day event, the calendar and the countdown call back through a bare `this`, so closing and
 * destruction detach all three. The navigation buttons close the window and go home or into a
 * level.
 */
#include "game/features/UIStreakView.h"

#include "game/features/MonthCalendar.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/Format.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/puzzle/boosters/PlayButtonCtrl.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/services/BiReport.h"

namespace {

// The result may be null, so callers test it and then leave the text alone or use a fallback.
const std::string* StringOf(int id) { return GameFramework::Config::ConfigTables::Instance().FindString(id); }

void SetActive(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

std::string TwoDigits(int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

bool ClassicLevelsRemain() {
    // Equal ids still count, as the last level is then yet to be played: with a maximum of 100,
    // newest 100 gives true and 101 gives false.
    return LevelDataManager::GetMaxClassicLevelID() >= DataCenter::Instance().GetNewestClassicLevelID();
}

}  // namespace

UIStreakView::RewardProgress UIStreakView::CalculateReward(int count) {
    RewardProgress r;
    // The integer division finds the next multiple of 7 above the count: 0 and 6 give 7, while 7
    // gives 14.
    r.Target = count / 7 * 7 + 7;
    // Up to a target of 14 the bar is the plain share, so 7 of 14 fills half. From a count of 14
    // on it starts at 0.6 and the week's progress fills the other 0.4: 17 has a target of 21 and
    // gives 0.6 + 0.4 * 3 / 7, about 0.77.
    r.Bar = r.Target <= 14 ? static_cast<float>(count) / static_cast<float>(r.Target)
                           : 0.6f + 0.4f * static_cast<float>(count % 7) / 7.0f;
    return r;
}

// Counts up to 1 share id 397, and 2 to 6 give 398 to 402. From 7 on, five ids take turns: 7 gives
// 403, 11 gives 407 and 12 gives 403 again.
int UIStreakView::WonTipId(int count) {
    if (count <= 1) return 397;
    if (count <= 6) return 396 + count;
    return 403 + (count - 7) % 5;
}

void UIStreakView::RegisterMethods() {
    RegisterMethod("OnClickCloseButton", [this](const std::string&) { OnClickCloseButton(); });
    RegisterMethod("OnClickGoButton", [this](const std::string&) { OnClickGoButton(); });
    RegisterMethod("OnClickLevelButton", [this](const std::string&) { OnClickLevelButton(); });
    RegisterMethod("OnClickLeftMonthButton", [this](const std::string&) { OnClickLeftMonthButton(); });
    RegisterMethod("OnClickRightMonthButton", [this](const std::string&) { OnClickRightMonthButton(); });
}

void UIStreakView::OnClickCloseButton() {
    // A click is dropped when the window is missing or of another type, here and in the methods
    // below.
    if (auto* w = dynamic_cast<UIStreak*>(Window())) w->CloseToHome();
}
void UIStreakView::OnClickGoButton() {
    if (auto* w = dynamic_cast<UIStreak*>(Window())) w->Go();
}
void UIStreakView::OnClickLevelButton() {
    if (auto* w = dynamic_cast<UIStreak*>(Window())) w->PlayLevel();
}
void UIStreakView::OnClickLeftMonthButton() {
    if (auto* w = dynamic_cast<UIStreak*>(Window())) w->ChangeMonth(-1);
}
void UIStreakView::OnClickRightMonthButton() {
    if (auto* w = dynamic_cast<UIStreak*>(Window())) w->ChangeMonth(1);
}

// ---- the window ----

void UIStreakView::UIStreak::OnVisible() {
    BiReport::Instance().ReportStreakPV(DataCenter::Instance().WinningStreakCount());
    // The test keeps a repeated showing from subscribing twice.
    if (!_newDay) _newDay = GlobalTimer::Instance().NewDayAction.Add([this] { Refresh(); });
    RefreshData();
    RefreshUI();
}

void UIStreakView::UIStreak::OnHide() {
    if (_newDay) GlobalTimer::Instance().NewDayAction.Remove(_newDay);
    // Back to 0, so that the next showing subscribes again.
    _newDay = 0;
}

void UIStreakView::UIStreak::OnClose() {
    OnHide();
    DropCalendar();
    StopCountdown();
}

UIStreakView::UIStreak::~UIStreak() {
    // Repeats the clean-up of OnClose for a window destroyed without being closed.
    DropCalendar();
    if (_newDay) GlobalTimer::Instance().NewDayAction.Remove(_newDay);
    if (_countdown) _countdown->Kill(false);
}

void UIStreakView::UIStreak::Refresh() {
    RefreshData();
    RefreshUI();
}

void UIStreakView::UIStreak::RefreshData() {
    const auto now = engine::DateTime::Now();
    // A clock set before the calendar's start is raised to it, so that the range of months does
    // not run backwards.
    _curDate = now < _startDate ? _startDate : now;
    // MonthItems goes by whole months, so just the year and month of this date count.
    _endDate = engine::DateTime(_curDate.Year(), _curDate.Month(), 20);
}

void UIStreakView::UIStreak::RefreshUI() {
    RefreshCalendar();
    RefreshReward();
    RefreshLevelButton();
    RefreshHint();
}

void UIStreakView::UIStreak::RefreshCalendar() {
    auto* view = View();
    if (view && view->Calendar) {
        // The calendar may not be ready yet, so it decides when the refresh runs. Without a
        // calendar the refresh runs directly, and the title still gets its month.
        view->Calendar->WhenInitialized([this] { RefreshCalendarInternal(); });
        return;
    }
    RefreshCalendarInternal();
}

void UIStreakView::UIStreak::DropCalendar() {
    auto* view = View();
    if (!view || !view->Calendar) return;
    // Both callbacks capture this window, so they are cleared in case the calendar outlives it.
    view->Calendar->WhenInitialized(nullptr);
    view->Calendar->OnPageChanged = nullptr;
}

void UIStreakView::UIStreak::RefreshCalendarInternal() {
    _months = StreakMonth::MonthItems(_startDate, _endDate);
    const auto today = engine::DateTime::Today();
    // The last month is the default, and it stays if today's month is not in the list, as with a
    // clock set before the start date.
    _currentMonthIndex = static_cast<int>(_months.size()) - 1;
    for (int i = 0; i < static_cast<int>(_months.size()); ++i) {
        if (_months[i].Year == today.Year() && _months[i].Month == today.Month()) _currentMonthIndex = i;
    }
    if (auto* view = View(); view && view->Calendar) {
        view->Calendar->SetItems(_months, _currentMonthIndex);
        view->Calendar->OnPageChanged = [this](int index) {
            if (_months.empty()) return;
            // The index comes from the calendar and is used to read `_months`, hence the clamp.
            _currentMonthIndex = std::clamp(index, 0, static_cast<int>(_months.size()) - 1);
            RefreshCalendarTitle();
        };
    }
    RefreshCalendarTitle();
}

void UIStreakView::UIStreak::RefreshCalendarTitle() {
    auto* view = View();
    if (!view || _months.empty()) return;
    const auto& m = _months[_currentMonthIndex];
    if (view->CalendarMonthTxt) view->CalendarMonthTxt->SetText(engine::DateTime(m.Year, m.Month, 1).ToString("MMMM yyyy"));
    // At either end of the list the arrow leading out of it is hidden.
    SetActive(view->LeftPageBtn, _currentMonthIndex > 0);
    SetActive(view->RightPageBtn, _currentMonthIndex < static_cast<int>(_months.size()) - 1);
}

void UIStreakView::UIStreak::ChangeMonth(int diff) {
    if (_months.empty()) return;
    // A step past either end stays where it is: with three months, index 2 plus 1 remains 2. The
    // title is then updated at once, without waiting for the calendar to report the new page.
    _currentMonthIndex = std::clamp(_currentMonthIndex + diff, 0, static_cast<int>(_months.size()) - 1);
    if (auto* view = View(); view && view->Calendar) view->Calendar->ScrollToIndex(_currentMonthIndex, 0.2f);
    RefreshCalendarTitle();
}

void UIStreakView::UIStreak::RefreshReward() {
    auto* view = View();
    if (!view) return;
    const int count = DataCenter::Instance().WinningStreakCount();
    const auto r = CalculateReward(count);
    if (view->RewardSlider) view->RewardSlider->SetValue(r.Bar);
    if (view->RewardCountTxt) view->RewardCountTxt->SetText(engine::Format("{0}/{1}", count, r.Target));
    if (const auto* tip = StringOf(409); tip && view->RewardEncourageTipsTxt) {
        view->RewardEncourageTipsTxt->SetText(engine::Format(*tip, r.Target));
    }
}

bool UIStreakView::UIStreak::IsWonToday() const {
    const auto& current = DataCenter::Instance().CurrentWinningStreakDate;
    // MinValue never counts as a win. The comparison is by date, so the time of day does not
    // matter.
    return current.second != engine::DateTime::MinValue() && current.second.Date() == engine::DateTime::Today();
}

void UIStreakView::UIStreak::RefreshLevelButton() {
    auto* view = View();
    if (!view) return;
    // Offered once today's win is in and a classic level is left to play.
    const bool shown = IsWonToday() && ClassicLevelsRemain();
    SetActive(view->LevelBtn, shown);
    if (shown && view->PlayButtonCtrl) view->PlayButtonCtrl->Refresh();
}

void UIStreakView::UIStreak::RefreshHint() {
    auto* view = View();
    if (!view) return;
    const int count = DataCenter::Instance().WinningStreakCount();
    const bool won = IsWonToday();
    // Both texts get the count, though just one of them is shown, depending on today's win.
    for (auto* t : {view->HintStreakDaysTxt, view->HintNoStreakDaysTxt}) {
        if (t) t->SetText(std::to_string(count));
    }
    SetActive(view->HintStreakDaysTxt ? view->HintStreakDaysTxt->GetGameObject() : nullptr, won);
    SetActive(view->HintLightImgObj, won);
    SetActive(view->HintNoStreakDaysTxt ? view->HintNoStreakDaysTxt->GetGameObject() : nullptr, !won);
    SetActive(view->HintDarkImgObj, !won);
    // The go button needs something that can still be won today: a classic level or the unfinished
    // daily challenge. Go() chooses between them in that order.
    const bool go = !won && (ClassicLevelsRemain() || !DataCenter::Instance().DailyChallengeData().CompletedToday);
    SetActive(view->HintGoBtnObj, go);
    SetActive(view->CounterObj, !won);
    // Ends the countdown of an earlier refresh. Otherwise two chains would write the same text, or
    // one would run on after a win.
    StopCountdown();
    SetActive(view->StreakHintTipsTxt ? view->StreakHintTipsTxt->GetGameObject() : nullptr, won);
    SetActive(view->UnstreakHintTipsTxt ? view->UnstreakHintTipsTxt->GetGameObject() : nullptr, !won);
    if (won) {
        if (const auto* tip = StringOf(WonTipId(count)); tip && view->StreakHintTipsTxt) view->StreakHintTipsTxt->SetText(*tip);
        return;
    }
    const auto now = engine::DateTime::Now();
    // Whole seconds to the next local midnight: at 22:30:00 this is 5400, shown as 01, 30 and 00.
    const int seconds = static_cast<int>((now.Date().AddDays(1) - now).TotalSeconds());
    const auto* format = StringOf(395);
    _timeFormat = format ? *format : "{0}:{1}:{2}";
    UpdateHintTime(seconds);
    if (const auto* tip = StringOf(394); tip && view->UnstreakHintTipsTxt) {
        // The tip names the streak that a win today would reach, so a count of 4 shows 5.
        view->UnstreakHintTipsTxt->SetText(engine::Format(*tip, count + 1));
    }
}

void UIStreakView::UIStreak::StopCountdown() {
    if (_countdown) _countdown->Kill(false);
    _countdown.reset();
}

// Draws one value and schedules itself a second later with one less, so the clock is read just
// once, in RefreshHint. For example, 3661 gives 01, 01 and 01.
void UIStreakView::UIStreak::UpdateHintTime(int totalSeconds) {
    auto* view = View();
    if (!view) return;
    if (totalSeconds <= 0) {
        if (view->HintTimeTxt) view->HintTimeTxt->SetText(engine::Format(_timeFormat, "00", "00", "00"));
        // At zero no further call is scheduled. The new-day event refreshes the window and with it
        // starts the next countdown.
        _countdown.reset();
        return;
    }
    if (view->HintTimeTxt) {
        view->HintTimeTxt->SetText(engine::Format(_timeFormat, TwoDigits(totalSeconds / 3600),
                                                  TwoDigits(totalSeconds / 60 % 60), TwoDigits(totalSeconds % 60)));
        if (view->HintTimeTxtRT) {
            // Fits the box to the new text's width and leaves its height alone.
            view->HintTimeTxtRT->SetSizeDelta({view->HintTimeTxt->PreferredWidth(), view->HintTimeTxtRT->SizeDelta().y});
        }
    }
    _countdown = engine::Tweens::DelayedCall(1.0f, [this, totalSeconds] { UpdateHintTime(totalSeconds - 1); }, false);
}

void UIStreakView::UIStreak::CloseToHome() {
    auto self = shared_from_this();
    if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoHome();
    Close();
}

void UIStreakView::UIStreak::Go() {
    // Close() comes before the navigation here, so this pointer keeps the object alive to the end
    // of the method.
    auto self = shared_from_this();
    Close();
    auto* nav = Wired<ILevelNavigator>::Get();
    // True when the classic levels are used up, the opposite of ClassicLevelsRemain; today's
    // challenge is opened instead.
    if (DataCenter::Instance().GetNewestClassicLevelID() > LevelDataManager::GetMaxClassicLevelID()) {
        if (nav) nav->GotoLevel(DataCenter::Instance().DailyChallengeData().DailyLevel, LevelMode::DailyChallenge);
        return;
    }
    BiReport::Instance().ReportClassicPlayClick("streaks");
    if (nav) nav->GotoNewestClassicLevel();
}

// Needs no test for remaining levels, since RefreshLevelButton hides the button when there are
// none.
void UIStreakView::UIStreak::PlayLevel() {
    auto self = shared_from_this();
    Close();
    BiReport::Instance().ReportClassicPlayClick("streaks");
    if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoNewestClassicLevel();
}
