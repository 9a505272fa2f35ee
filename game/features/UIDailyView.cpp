/*
 * Shows the day's challenge in one of two states, chosen by CompletedToday: still to play, with a
 * simulated player count, or done, with a countdown to the next day. OnVisible fills the page,
 * while OnViewBound takes the timer subscriptions that drive the countdown. A handle of 0 means
 * not subscribed, and hiding, closing and destruction all go through Unsubscribe. After a fresh
 * completion a cancellable wait opens the task window, and `_hasDailyTask` marks that it is
 * pending.
 */
#include "game/features/UIDailyView.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/features/ActivityManager.h"
#include "game/features/UIQuoteView.h"
#include "game/features/dailytask/UIDailyTaskView.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/window/UIManager.h"

using GameFramework::Config::ConfigTables;

namespace {

void SetShown(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

void Rebuild(engine::RectTransform* rect) {
    if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// The lower bound of the per-minute draw in local hour `hour`.
int BandOf(int hour) {
    // The bounds are inclusive: hour 8 still gives 10 and hour 9 gives 20.
    if (hour <= 8) return 10;
    if (hour <= 11) return 20;
    if (hour <= 18) return 30;
    if (hour <= 23) return 40;
    return 40;
}

int Draw(int hour) {
    const int low = BandOf(hour);
    return engine::Random::Range(low, low + 10);
}

DailyChallengeData& Daily() { return DataCenter::Instance().DailyChallengeData(); }

}  // namespace

// ---- the view ----

void UIDailyView::OnButtonClick(const std::string& buttonName) {
    // Null when there is no window or one of another type; the click is then dropped. A name not
    // listed below has no effect.
    auto* window = dynamic_cast<UIDaily*>(Window());
    if (!window) return;
    if (buttonName == "btn_Return") window->CloseClick();
    else if (buttonName == "btn_Play") window->PlayDailyLevel();
    else if (buttonName == "btn_playClassic") window->PlayClassicLevel();
    else if (buttonName == "btn_Quote") window->QuoteClick();
}

// Adds 60 draws for each full hour and one for each minute of the current hour. At 9:30 that is
// 540 draws from 10 upwards and 30 from 20 upwards, so at least 6000; at 0:00 it is 0. A later
// call draws anew and may give a smaller sum, which ShowPlayerCount evens out.
int UIDailyView::CacleNumberOfPeople(int hour, int minute) {
    int sum = 0;
    for (int h = 0; h < hour; ++h) {
        for (int i = 0; i < 60; ++i) sum += Draw(h);
    }
    for (int i = 0; i < minute; ++i) sum += Draw(hour);
    return sum;
}

// ---- the window: the buttons ----

UIDailyView::UIDaily::~UIDaily() {
    // The pending wait and the timer callbacks use a bare `this`, so both must be called off
    // before the object goes.
    _source.Cancel();
    Unsubscribe();
}

void UIDailyView::UIDaily::CloseClick() {
    auto self = shared_from_this();  // the home may open over this window
    if (auto* nav = Wired<ILevelNavigator>::Get()) {
        nav->ExitLevel();
        nav->GotoHome();
    }
    Close();
}

void UIDailyView::UIDaily::PlayDailyLevel() {
    // Keeps the window alive until Close() has run, even if the navigation lets go of it first.
    auto self = shared_from_this();
    if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoLevel(Daily().DailyLevel, LevelMode::DailyChallenge);
    Close();
}

void UIDailyView::UIDaily::PlayClassicLevel() {
    if (_hasDailyTask) return;  // the task window is about to open
    auto self = shared_from_this();
    BiReport::Instance().ReportClassicPlayClick("daily");
    if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoNewestClassicLevel();
    Close();
}

void UIDailyView::UIDaily::QuoteClick() {
    auto self = shared_from_this();
    auto& daily = Daily();
    // The red dot is cleared in the record and on the screen, and the record is saved before the
    // quotes window opens.
    daily.SetQuoteRedDot(false);
    if (auto* view = View()) SetShown(view->QuoteRedDotObj, false);
    daily.Save();
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIQuote>();
    Close();
}

// ---- the window: showing ----

void UIDailyView::UIDaily::OnVisible() {
    auto* view = View();
    if (!view) return;
    // OnVisible runs again on a day change. Resetting the flag makes a task-window wait from the
    // earlier showing end without opening anything.
    _hasDailyTask = false;
    AudioManager::Instance().PlayMainBackgroundMusic(true);
    auto& daily = Daily();
    auto& data = DataCenter::Instance();
    const auto wordMap = LevelDataManager::LoadRealWordMapConfig(daily.DailyLevel, LevelMode::DailyChallenge);
    std::unordered_set<int> found;
    const auto& saved = data.DailyChallengeLevelData();
    // Saved progress counts if it is valid for this level and has no more word lines than the map.
    // Otherwise `found` stays empty and the quote is shown as if no word had been found.
    if (data.IsDailyChallengeLevelDataValid(daily.DailyLevel) && wordMap.Lines.size() >= saved.FoundWordLines.size()) {
        std::vector<int> indexes;
        saved.GetFoundPromptWordIndexesInWordMap(wordMap, indexes);
        found.insert(indexes.begin(), indexes.end());
    }
    if (view->ContentTxt) view->ContentTxt->SetText(wordMap.GetCurrentDiscourse(found));
    if (view->NameTxt) view->NameTxt->SetText("--" + wordMap.Title);
    if (view->DateTxt) view->DateTxt->SetText(GlobalTimer::GetDailyTimeStr());
    SetShown(view->QuoteRedDotObj, daily.QuoteRedDot);
    // The way to the quotes appears once at least one completion is on record.
    SetShown(view->QuoteObj, !daily.CompletedTimestamps.empty());
    Rebuild(view->DateRct);
    if (daily.CompletedToday) {
        SetShown(view->CompletedObj, true);
        // The win animation is for arriving straight from a completion, which `IsCompelting`
        // tells; a later visit to a finished day gets the start animation.
        if (view->Ani) view->Ani->Play(IsCompelting ? "daily_win" : "daily_start", -1, 0.0f);
        SetShown(view->PlayDailyBtn, false);
        SetShown(view->PlayClassicBtn, true);
        // The task window follows just a fresh completion, and then only if the activity runs and
        // has a quote task to show.
        auto& activity = ActivityManager::Instance();
        if (activity.IsDailyTaskActive() && IsCompelting && activity.DailyTask() &&
            activity.DailyTask()->IsAnyTaskShow(DailyTaskType::DailyQuote)) {
            // Set before the wait starts: it blocks PlayClassicLevel meanwhile, and WaitSettleAni
            // goes on only if it still holds.
            _hasDailyTask = true;
            // Ends an earlier wait and takes a new source, so that the new wait does not start
            // with a cancelled token.
            _source.Cancel();
            _source = engine::CancellationTokenSource();
            WaitSettleAni(_source.Token()).Forget();
        }
    } else {
        if (view->Ani) view->Ani->Play("daily_start", -1, 0.0f);
        SetShown(view->CompletedObj, false);
        SetShown(view->PlayDailyBtn, true);
        SetShown(view->PlayClassicBtn, false);
        // Hidden first; ShowPlayerCount shows it again once the text is set.
        if (view->TipRct) SetShown(view->TipRct->GetGameObject(), false);
        ShowPlayerCount();
    }
    BiReport::Instance().ReportDailyPv();
}

engine::Task<> UIDailyView::UIDaily::WaitSettleAni(engine::CancellationToken token) {
    co_await engine::Delay(kTaskWindowDelayMs, engine::DelayType::DeltaTime, token);
    // The flag may have been reset during the wait, when a new day refreshed the page.
    if (!_hasDailyTask) co_return;
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIDailyTask>();
    BiReport::Instance().ReportDailyTasksPv("daily");
    DataCenter::Instance().ActivitySaveData().SetHasRedDotForDailyTask(false);
    // Lets PlayClassicLevel work again.
    _hasDailyTask = false;
}

void UIDailyView::UIDaily::ShowPlayerCount() {
    auto* view = View();
    if (!view) return;
    const auto now = engine::DateTime::Now();
    const int sum = CacleNumberOfPeople(now.Hour(), now.Minute());
    auto& daily = Daily();
    // The record keeps the day's highest sum, so the number does not fall between visits: a fresh
    // draw of 6100 against a stored 6300 shows 6300.
    if (sum > daily.CompletedNumberToday) daily.SetCompletedNumberToday(sum);
    _TotalNumber = std::max(sum, daily.CompletedNumberToday);
    if (view->TipTxt) view->TipTxt->SetText(engine::Format(ConfigTables::Instance().StringOf(75), _TotalNumber));
    if (view->TipRct) SetShown(view->TipRct->GetGameObject(), true);
    Rebuild(view->TipRct);
}

// ---- the window: the countdown ----

void UIDailyView::UIDaily::OnViewBound() {
    // Only the finished page has a countdown, so the other state takes no timer subscriptions.
    if (!Daily().CompletedToday) return;
    auto& timer = GlobalTimer::Instance();
    // With more than an hour left one update a minute is enough; after that the text shows
    // seconds. Either way the text is drawn once at once, without waiting for the first tick.
    if (timer.RemainingTime().TotalHours() > 1) {
        OnMinuteChange();
        // OnMinuteChange may itself have switched to the second timer just now; the test keeps
        // both from running side by side.
        if (!_minuteHandle && !_secondHandle) _minuteHandle = timer.MinuteTimeAction.Add([this] { OnMinuteChange(); });
    } else {
        OnSecondChange();
        _secondHandle = timer.SecondTimeAction.Add([this] { OnSecondChange(); });
    }
    _dayHandle = timer.NewDayAction.Add([this] { OnDayChange(); });
}

void UIDailyView::UIDaily::OnMinuteChange() {
    auto* view = View();
    if (!view || !view->TipTxt) return;
    auto& timer = GlobalTimer::Instance();
    const auto left = timer.RemainingTime();
    // Once less than an hour is left, the minute subscription is exchanged for the second one: at
    // 1:00:20 the text still shows hours and minutes, and a minute later, at 59:20, it shows
    // minutes and seconds.
    if (left.TotalHours() < 1) {
        OnSecondChange();
        if (_minuteHandle) timer.MinuteTimeAction.Remove(_minuteHandle);
        _minuteHandle = 0;
        if (!_secondHandle) _secondHandle = timer.SecondTimeAction.Add([this] { OnSecondChange(); });
        return;
    }
    view->TipTxt->SetText(engine::Format(ConfigTables::Instance().StringOf(76), left.Hours(), left.Minutes()));
    Rebuild(view->TipRct);
}

// Shows no hours, so it is meant for the last hour of the day.
void UIDailyView::UIDaily::OnSecondChange() {
    auto* view = View();
    if (!view || !view->TipTxt) return;
    const auto left = GlobalTimer::Instance().RemainingTime();
    view->TipTxt->SetText(engine::Format(ConfigTables::Instance().StringOf(77), left.Minutes(), left.Seconds()));
    Rebuild(view->TipRct);
}

// The order matters: the subscriptions go first, so no countdown tick writes over the new page's
// tip, and the records are synced before OnVisible reads them, or it would show the old day's
// state.
void UIDailyView::UIDaily::OnDayChange() {
    OnHide();
    DataCenter::Instance().SyncDailyData();
    OnVisible();
}

// Can be called repeatedly, since the handles go back to 0 after removal. With nothing subscribed
// it returns without touching the timer.
void UIDailyView::UIDaily::Unsubscribe() {
    if (!_minuteHandle && !_secondHandle && !_dayHandle) return;
    auto& timer = GlobalTimer::Instance();
    if (_minuteHandle) timer.MinuteTimeAction.Remove(_minuteHandle);
    if (_secondHandle) timer.SecondTimeAction.Remove(_secondHandle);
    if (_dayHandle) timer.NewDayAction.Remove(_dayHandle);
    _minuteHandle = _secondHandle = _dayHandle = 0;
}

void UIDailyView::UIDaily::OnHide() { Unsubscribe(); }

void UIDailyView::UIDaily::OnClose() {
    // Closing also calls off a pending task window.
    _source.Cancel();
    Unsubscribe();
}
