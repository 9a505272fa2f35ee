/*
 * Runs the home screen: it fills the icons, coins and streak bar when shown, and turns button
 * names into actions. OnVisible sets the icons first, then offers the tutorials one after another,
 * and the result decides whether the mega login window may open. Clicks pass the view's
 * OnButtonClick gate and reach the window's handlers. Handlers that leave home go through
 * StartLeave to the view's Close, which waits some frames, closes the window and then runs the
 * continuation; the others open their window over home. Delayed calls that capture the view or
 * window are killed in OnDestroy or OnClose.
 */
#include "game/screens/UIHomeView.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITweens.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Wired.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/UserData.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/features/ActivityManager.h"
#include "game/features/UIStreakView.h"
#include "game/features/mega/MegaHomeIcon.h"
#include "game/features/mega/UIMegaLoginView.h"
#include "game/features/travel/TravelCtrl.h"
#include "game/features/wordbrain/WordBrainIconCtrl.h"
#include "game/features/UIDailyView.h"
#include "game/features/badge/UINewBadgeView.h"
#include "game/features/dailytask/DailyTaskIconCtrl.h"
#include "game/features/dailytask/UIDailyTaskView.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/mega/UIMegaView.h"
#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/services/AdManager.h"
#include "game/screens/UISettingView.h"
#include "game/screens/UIStatisticsView.h"
#include "game/services/ABTestManager.h"
#include "game/services/BiReport.h"
#include "game/services/UIAdCoinView.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/widgets/GradientText.h"
#include "game/ui/widgets/VectorShadow.h"
#include "game/ui/window/UIAdapter.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/window/UIManager.h"

namespace {

constexpr const char* kScene = "home";
constexpr int kMaxCoinShown = 99999;

// Shows a string table entry, with `arg` put into its placeholder when given; an id missing from
// the table shows nothing.
void Toast(int id, std::optional<int> arg = std::nullopt) {
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    auto it = strings.find(id);
    if (it == strings.end()) return;
    ToastManager::Instance().ShowToast(arg ? engine::Format(it->second.description, *arg) : it->second.description);
}

int NewestLevel() { return DataCenter::Instance().GetNewestClassicLevelID(); }
int PassedLevel() { return DataCenter::Instance().UserData().PassedClassicLevelID; }

std::string Progress(int count, int target) { return engine::Format("{0}/{1}", count, target); }

// Starts the daily level once no tutorial runs, tested each frame. The
// chain of delayed calls belongs to the tween runner, not to a gone home.
void GotoDailyWhenNoGuide(int level) {
    if (!GuideMgr::Instance().IsGuiding()) {
        if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoLevel(level, LevelMode::DailyChallenge);
        return;
    }
    // Only the level number is captured, so the chain can go on after the home window is closed.
    engine::Tweens::DelayedCall(0.0f, [level] { GotoDailyWhenNoGuide(level); }, false);
}

int ActiveChildren(engine::Component* group) {
    if (!group) return 0;
    int active = 0;
    auto* go = group->GetGameObject();
    for (int i = 0; i < go->ChildCount(); ++i) {
        // Counts what is really visible: a child that is switched on under an inactive parent is
        // not counted.
        if (go->GetChild(i)->ActiveInHierarchy()) ++active;
    }
    return active;
}

}  // namespace

// ---- the view: the click gate ----

std::string UIHomeView::CoinText(int coins) {
    // 99999 is shown in full; 100000 and above become "99999+".
    if (coins <= kMaxCoinShown) return std::to_string(coins);
    return engine::Format("{0}+", kMaxCoinShown);
}

void UIHomeView::OnButtonClick(const std::string& buttonName) {
    // One gate serves all the buttons. An accepted click sets _clickDelay to 0, and the delayed
    // call lifts it to 1 after ButtonClickDelay seconds, so that delay must not exceed 1 or the
    // gate would stay shut.
    if (_clickDelay < ButtonClickDelay) return;
    if (_updateBtnClickCoroutine) _updateBtnClickCoroutine->Kill(false);
    _clickDelay = 0.0f;
    _updateBtnClickCoroutine = engine::Tweens::DelayedCall(ButtonClickDelay, [this] { _clickDelay = 1.0f; }, false);
    auto* window = dynamic_cast<UIHome*>(Window());
    if (!window) return;
    if (buttonName == "btn_Play") window->PlayClick();
    else if (buttonName == "btn_Daily") window->DailyClick();
    else if (buttonName == "btn_Mega") window->MegaClick();
    else if (buttonName == "btn_Badge") window->BadgeClick();
    else if (buttonName == "btn_Streak") window->StreakClick();
    else if (buttonName == "btn_DailyTask") window->PlayDailyTask();
    else if (buttonName == "btn_Brain") window->PlayWordBrain();
    else if (buttonName == "btn_Setting") window->SettingClick();
    else if (buttonName == "btn_Statistics") window->StatisticsClick();
    else if (buttonName == "btn_AddCoin") window->AddCoinClick();
}

// Both delayed calls and the streak sequence's callbacks capture this view, so they are stopped
// before it goes.
void UIHomeView::OnDestroy() {
    if (_updateBtnClickCoroutine) _updateBtnClickCoroutine->Kill(false);
    if (_closeWait) _closeWait->Kill(false);
    KillWSAni();
    UIView::OnDestroy();
}

// ---- the view: the streak bar ----

float UIHomeView::CalculateWSSliderValue(int count, int target) {
    if (target <= 0) return 0.0f;
    // Targets below 15 use the plain fraction, so 3 of 7 gives about 0.43. From 15 on, the bar
    // starts at 0.6 and the last 0.4 shows the current seven: 17 of 21 gives 17 % 7 = 3, so 3 / 7
    // * 0.4 + 0.6, about 0.77. A count of 14 towards 21 sits at exactly 0.6.
    if (target < 15) return static_cast<float>(count) / static_cast<float>(target);
    return static_cast<float>(count % 7) / 7.0f * 0.4f + 0.6f;
}

void UIHomeView::KillWSAni() {
    for (auto* t : {static_cast<engine::Tween*>(&_wsSequence), &_wsTween, &_wsTween2, &_wsTween3, &_wsTween4, &_wsTween5}) {
        if (t->IsActive()) t->Kill(false);
        *t = engine::Tween();
    }
    // The loop resets the sequence only through its Tween base, so it is cleared here once more as
    // its own type.
    _wsSequence = engine::Sequence();
}

// Plays the reaching of a big win, starting from the state one win earlier. With count 7 and
// target 7 the bar shows 6/7, fills to 1, turns to 7/7 with the box open, slides away, and comes
// back as 7/14 at half. With 14 and 14 it comes back as 14/21 at 0.6.
void UIHomeView::StartWSAni(int count, int target) {
    if (WSProgressTxt) WSProgressTxt->SetText(Progress(count - 1, target));
    if (WSSlider) WSSlider->SetValue(CalculateWSSliderValue(count - 1, target));
    KillWSAni();
    _wsSequence = engine::Sequence::Create();
    _wsSequence.AppendInterval(WSValueAddDelay);
    if (WSSlider) {
        _wsTween = engine::UITweens::SliderValue(WSSlider, 1.0f, WSValueAddTime);
        _wsTween.SetEase(WSValueCurve);
        _wsSequence.Append(_wsTween);
    }
    _wsSequence.AppendCallback([this, count, target] {
        if (WSProgressTxt) WSProgressTxt->SetText(Progress(count, target));
        if (WSBoxOpenPSObj) WSBoxOpenPSObj->SetActive(true);
        if (WSBoxRct) {
            WSBoxRct->SetSizeDelta({57, 46});
            WSBoxRct->SetLocalPosition({36.5f, 17, 0});
            WSBoxRct->SetLocalEulerAngles({0, 0, -61});
        }
    });
    _wsSequence.AppendInterval(WSSliderMoveDelay);
    auto* bar = WSSlider ? WSSlider->GetGameObject()->GetTransform() : nullptr;
    auto* group = WSSlider ? WSSlider->GetComponent<engine::CanvasGroup>() : nullptr;
    if (bar) {
        // Read while the sequence is being built, not when the move starts; only x and z are kept,
        // as the target height is fixed.
        const auto pos = bar->LocalPosition();
        _wsTween2 = engine::UITweens::LocalMove(bar, {pos.x, -150, pos.z}, WSSliderMoveTime);
        _wsTween2.SetEase(WSSliderMoveCurve);
        _wsSequence.Append(_wsTween2);
        if (group) {
            _wsTween3 = engine::UITweens::Fade(group, 0.0f, WSSliderMoveTime);
            _wsTween3.SetEase(WSSliderAlphaCurve);
            // Joined to the move, so the bar fades while it slides; without a CanvasGroup it only
            // slides.
            _wsSequence.Join(_wsTween3);
        }
    }
    // The switch to the next target falls between the slide out and the slide back, so the new
    // numbers and the closed box come in with the returning bar.
    _wsSequence.AppendCallback([this, count, target] {
        const int next = target + 7;
        if (WSProgressTxt) WSProgressTxt->SetText(Progress(count, next));
        if (WSSlider) WSSlider->SetValue(CalculateWSSliderValue(count, next));
        if (WSBoxRct) {
            WSBoxRct->SetSizeDelta({89, 64});
            WSBoxRct->SetLocalPosition({0, 25.5f, 0});
            WSBoxRct->SetLocalEulerAngles({0, 0, 0});
        }
    });
    if (bar) {
        // Nothing has played yet at this point, so this is still the starting position. The way
        // back therefore keeps the same x and z and names its own height.
        const auto pos = bar->LocalPosition();
        _wsTween4 = engine::UITweens::LocalMove(bar, {pos.x, -24.5f, pos.z}, WSSliderMoveTime);
        _wsTween4.SetEase(WSSliderMoveCurve);
        _wsSequence.Append(_wsTween4);
        if (group) {
            _wsTween5 = engine::UITweens::Fade(group, 1.0f, WSSliderMoveTime);
            _wsTween5.SetEase(WSSliderAlphaCurve);
            _wsSequence.Join(_wsTween5);
        }
    }
    _wsSequence.Play();
}

// ---- the view: leaving ----

void UIHomeView::WaitCloseFrames(int left, std::function<void()> done) {
    // Counts down one delayed call per step: with `left` at 2, two calls pass before `done` runs.
    // The handle is dropped first because `done` may close the window, after which no member
    // should be touched. `done` itself lives in this call's parameter, so dropping the handle
    // cannot take it along.
    if (left <= 0) {
        _closeWait.reset();
        done();
        return;
    }
    _closeWait = engine::Tweens::DelayedCall(0.0f, [this, left, done = std::move(done)]() mutable {
        WaitCloseFrames(left - 1, std::move(done));
    }, false);
}

void UIHomeView::Close(std::function<void()> next) {
    // The first request wins: another button pressed during the closing frames is dropped together
    // with its continuation.
    if (_leaving) return;
    _leaving = true;
    if (Ani && Ani->HasState(0, "UIHome_close")) Ani->Play("UIHome_close");
    // The number of frames, not the end of the close state, decides when the window goes, so a
    // missing state does not hold up leaving.
    WaitCloseFrames(kCloseFrames, [this, next = std::move(next)] {
        KillWSAni();
        auto* window = Window();
        // Without a window there is nothing to leave, and the continuation is not run.
        if (!window) return;
        auto self = window->shared_from_this();  // the next screen may open over a closed home
        window->Close();
        if (next) next();
    });
}

// ---- the window: showing ----

void UIHomeView::UIHome::OnViewBound() {
    // The callback captures the window, so the handle is kept for OnClose to remove it. The
    // event's two numbers are ignored, as RefreshCoin reads the total itself.
    _coinHandle = DataCenter::Instance().OnCoinChangeEvent.Add([this](int, int) { RefreshCoin(); });
}

void UIHomeView::UIHome::OnVisible() {
    auto* view = View();
    if (!view) return;
    const int n = NewestLevel();
    auto& data = DataCenter::Instance();
    AudioManager::Instance().PlayMainBackgroundMusic(true);
    if (view->BadgeRedDot) view->BadgeRedDot->SetActive(data.UserData().NewBadge);
    // The same limit as in DailyClick: the lock and grey picture go away at level 25, when the
    // button starts to work.
    if (view->DailyLockObj) view->DailyLockObj->SetActive(n < 25);
    if (view->DailyImg) view->DailyImg->SetColor(n < 25 ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1});
    if (view->TravelCtrl) {
        view->TravelCtrl->Play(0.0f, data.GetTravelPlanValue(), 0.0f);
        view->TravelCtrl->SetTravelPoints(data.UserData().TotalTravel);
    }
    RefreshCoin();
    SetWordBrainActive();
    if (view->DailyTaskObj) view->DailyTaskObj->SetActive(ActivityManager::Instance().IsDailyTaskActive());

    auto& guide = GuideMgr::Instance();
    // The Judge calls show a tutorial as well as test for it, so their order is a priority. When
    // word-brain shows its own, `w` is true and the daily one is not even asked.
    const bool w = ActivityManager::Instance().IsWordBrainActive() && guide.JudgeAndShowGuideForWordBrain();
    const bool d = !w && guide.JudgeAndShowGuideForDaily();
    // Only a daily tutorial keeps the streak's out by hand; after a word-brain
    // one the guide manager, which runs one tutorial at a time, declines it.
    const bool s = SetWinStreakData(d);
    const bool g = CheckDailyTaskGuide(w || d || s);

    const bool mega = ABTestManager::Instance().IsMegaTest();
    if (view->MegaIconObj) view->MegaIconObj->SetActive(mega);
    // `g` is true if any tutorial was shown above, in which case the login window is put off
    // instead of opening on top of it.
    if (mega) CheckShowMegaLogin(g);
    AdManager::Instance().ShowBannerAd();
    BiReport::Instance().ReportHomePv();
    IconNormalAdapt();

    _token.Cancel();
    _token = engine::CancellationTokenSource();
    // Showing home again restarts the full three seconds; an older wait would otherwise take the
    // mask away early.
    if (_maskWait) _maskWait->Kill(false);
    _maskWait = engine::Tweens::DelayedCall(3.0f, [this] {
        if (auto* v = View(); v && v->MaskObj) v->MaskObj->SetActive(false);
    }, false);
}

void UIHomeView::UIHome::SetWordBrainActive() {
    auto* view = View();
    if (!view || !view->WordBrainObj) return;
    auto& activities = ActivityManager::Instance();
    auto* brain = activities.WordBrain();
    // The icon stays while there are classic levels left to pass. After the last one it stays only
    // if a reward is still waiting.
    const bool shown = activities.IsWordBrainActive() &&
                       (PassedLevel() < LevelDataManager::GetMaxClassicLevelID() || (brain && brain->HasReward()));
    view->WordBrainObj->SetActive(shown);
    if (!shown) return;
    auto* icon = view->WordBrainObj->GetComponentInChildren<WordBrainIconCtrl>(true);
    if (!icon) return;
    // The same limit as in PlayWordBrain, so the lock is shown exactly while a click would be
    // refused.
    if (PassedLevel() < 15) {
        icon->SetLock();
    } else {
        icon->SetData(false);
        // The settle screen plays the word-brain progress only past this mark.
        if (brain) brain->SetLastScore(brain->Score());
    }
}

bool UIHomeView::UIHome::CheckDailyTaskGuide(bool hasGuide) {
    if (!ActivityManager::Instance().IsDailyTaskActive()) return hasGuide;
    // A tutorial already shown ends the test at `hasGuide`, so the daily-task one is not started
    // as well.
    const bool result = hasGuide || GuideMgr::Instance().JudgeAndShowGuideForDailyTask();
    if (auto* view = View(); view && view->DailyTaskObj) {
        // Level 6 is the first that passes, which matches the refusal below 6 in PlayDailyTask.
        if (auto* icon = view->DailyTaskObj->GetComponentInChildren<DailyTaskIconCtrl>(true)) icon->SetData(NewestLevel() > 5);
    }
    return result;
}

// Sets the streak icon to one of three states: won today, still locked, or unlocked with today's
// win to come. The result tells whether the streak tutorial was shown, which OnVisible uses to
// hold back the later ones.
bool UIHomeView::UIHome::SetWinStreakData(bool isDailyGuide) {
    auto* view = View();
    if (!view) return false;
    auto& data = DataCenter::Instance();
    auto& user = data.UserData();
    if (view->WSObj) view->WSObj->SetActive(true);
    const int c = std::clamp(data.WinningStreakCount(), 0, 9999);
    auto show = [](engine::GameObject* obj, bool on) {
        if (obj) obj->SetActive(on);
    };
    // The count's shadow is a copy of it that follows it.
    std::vector<UITools::VectorShadow*> shadows;
    if (view->WSCountTxt && view->WSObj) {
        for (auto* shadow : view->WSObj->GetComponentsInChildren<UITools::VectorShadow>(true)) {
            // Matched by target, because the streak object may hold shadows of other things that
            // must keep their own text.
            if (shadow->Target == view->WSCountTxt->GetGameObject()->GetTransform()) shadows.push_back(shadow);
        }
    }
    auto setCount = [&](const std::string& text) {
        if (!view->WSCountTxt) return;
        view->WSCountTxt->SetText(text);
        for (auto* shadow : shadows) {
            if (auto* copy = shadow->GetComponent<engine::Text>()) copy->SetText(text);
        }
    };
    if (data.IsWinningToday) {
        show(view->WSLockObj, false);
        show(view->WSUnLockObj, true);
        show(view->WSCompleteImg, true);
        setCount(std::to_string(c));
        // The big-win animation needs a count that is a multiple of 7 and a flag that is not yet
        // set. A count of 7 plays it once; on the next showing the flag is set and the bar goes
        // straight to its values, as it does for a count of 8.
        if (user.IsWinningStreakTodayEffectForHome || c % 7 != 0) {
            const int t = data.CalculateNextBigWinAfter();
            if (view->WSProgressTxt) view->WSProgressTxt->SetText(Progress(c, t));
            if (view->WSSlider) view->WSSlider->SetValue(CalculateWSSliderValue(c, t));
        } else {
            view->StartWSAni(c, data.CalculateNextBigWinBefore());
            // Set as soon as the animation starts, so leaving home halfway does not play it again.
            user.SetWSTodayEffectFotHome(true);
        }
    } else if (!user.IsWinStreakUnLock) {
        const int n = NewestLevel();
        setCount("?");
        // Names the unlocking level as 8 at the earliest, else the one after the newest: level 3
        // gives "Lv.8", level 9 gives "Lv.10". StreakClick's toast uses the same rule.
        if (view->WSUnlockTxt) view->WSUnlockTxt->SetText(engine::Format("Lv.{0}", n < 8 ? 8 : n + 1));
        show(view->WSLockObj, true);
        show(view->WSUnLockObj, false);
        // A locked streak gets no tutorial, so the daily-task one may still be offered.
        return false;
    } else {
        show(view->WSLockObj, false);
        show(view->WSUnLockObj, true);
        show(view->WSCompleteImg, false);
        setCount(std::to_string(c));
        if (view->WSCountTxt) {
            // Greyed until today's win counts.
            if (auto* gradient = view->WSCountTxt->GetGameObject()->GetComponent<GradientText>()) {
                gradient->topColor = {1, 1, 1, 1};
                gradient->bottomColor = {0.6104957f, 0.6104957f, 0.6104957f, 1};
            }
            for (auto* shadow : shadows) {
                if (auto* graphic = shadow->GetComponent<engine::Graphic>()) graphic->SetColor({0, 0, 0, 0.5f});
            }
        }
        const int t = data.CalculateNextBigWinAfter();
        if (view->WSProgressTxt) view->WSProgressTxt->SetText(Progress(c, t));
        if (view->WSSlider) view->WSSlider->SetValue(CalculateWSSliderValue(c, t));
    }
    return !isDailyGuide && GuideMgr::Instance().JudgeAndShowGuideForStreak();
}

bool UIHomeView::UIHome::CheckShowMegaLogin(bool isGuide) {
    const int n = NewestLevel();
    // Offered from level 14 up to the one before the last classic level.
    if (!ABTestManager::Instance().IsMegaTest() || n < 14 || n >= LevelDataManager::GetMaxClassicLevelID()) return false;
    auto& user = DataCenter::Instance().UserData();
    const auto now = engine::DateTime::Now();
    // On the first time, or when a tutorial has just been shown, only the date is moved on, so the
    // window waits for a later visit.
    if (user.MegaLoginDate == 0 || isGuide) {
        user.SetMegaLoginDate(now.AddDays(1));
        return false;
    }
    // Past this key total the window is no longer offered, and the stored date is left as it is.
    if (user.TotalTravelKeys > 857) return false;
    // Compares the start of today, so the hour of the visit makes no difference.
    if (now.Date().Ticks() < user.MegaLoginDate) return false;
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIMegaLogin>();
    user.SetMegaLoginDate(now.AddDays(1));
    return true;
}

void UIHomeView::UIHome::IconNormalAdapt() {
    auto* view = View();
    if (!view || UIAdapter::Level != AdapterLevel::Normal) return;
    // Counts active icons, so it must run after OnVisible has switched them on or off. Three icons
    // on one side are enough to move both columns, which keeps them level with each other.
    if (ActiveChildren(view->LeftVer) <= 2 && ActiveChildren(view->RightVer) <= 2) return;
    for (auto* group : {view->LeftVer, view->RightVer}) {
        if (!group) continue;
        group->SetSpacing(-21);
        auto* t = group->GetGameObject()->GetTransform();
        auto pos = t->LocalPosition();
        pos.y += 100;
        t->SetLocalPosition(pos);
    }
}

// Ends what OnVisible and OnViewBound started: the mask wait and the coin callback both capture
// this window. Clearing the handle keeps a second close from removing it twice.
void UIHomeView::UIHome::OnClose() {
    _token.Cancel();
    if (_maskWait) _maskWait->Kill(false);
    _maskWait.reset();
    if (_coinHandle) DataCenter::Instance().OnCoinChangeEvent.Remove(_coinHandle);
    _coinHandle = 0;
}

void UIHomeView::UIHome::RefreshCoin() {
    if (auto* view = View(); view && view->CoinTxt) view->CoinTxt->SetText(CoinText(DataCenter::Instance().Coin()));
}

// ---- leaving ----

void UIHomeView::UIHome::StartLeave(std::function<void()> next) {
    // Without a view the continuation is dropped, not run at once.
    if (auto* view = View()) view->Close(std::move(next));
}

// ---- the buttons ----

void UIHomeView::UIHome::PlayClick() {
    BiReport::Instance().ReportClassicPlayClick(kScene);
    StartLeave([] {
        // Runs after home has closed, so it captures nothing of the window and looks the navigator
        // up afresh.
        if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoNewestClassicLevel();
    });
}

void UIHomeView::UIHome::DailyClick() {
    if (NewestLevel() < 25) {
        Toast(33);
        return;
    }
    BiReport::Instance().ReportDailyClick(kScene);
    StartLeave([] {
        // The daily data is read after the closing frames, so the choice between the calendar
        // window and the level follows its state at that moment.
        auto& daily = DataCenter::Instance().DailyChallengeData();
        if (daily.CompletedToday) {
            if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIDaily>();
            return;
        }
        // A running tutorial is let finish before the level starts.
        GotoDailyWhenNoGuide(daily.DailyLevel);
    });
}

void UIHomeView::UIHome::MegaClick() {
    const int n = NewestLevel();
    // Level 14 alone is not enough: while it still counts as new the button is refused, and from
    // 15 on that no longer matters.
    if (n < 14 || (n == 14 && DataCenter::Instance().IsNewLevel(14, LevelMode::Classic))) {
        Toast(426, 14);
        return;
    }
    auto* view = View();
    auto* icon = view && view->MegaIconObj ? view->MegaIconObj->GetComponentInChildren<MegaHomeIcon>(true) : nullptr;
    // Read before leaving and captured by value, because the icon belongs to the home view that is
    // about to close.
    const bool canOpen = icon && icon->IsCanOpenBox;
    StartLeave([canOpen] {
        BiReport::Instance().ReportMegaPv(kScene, canOpen);
        if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIMega>();
    });
}

void UIHomeView::UIHome::BadgeClick() {
    BiReport::Instance().ReportTravelDisplayClick(kScene);
    StartLeave([] {
        if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UINewBadge>();
    });
}

void UIHomeView::UIHome::StreakClick() {
    if (!DataCenter::Instance().UserData().IsWinStreakUnLock) {
        const int n = NewestLevel();
        Toast(393, n < 8 ? 8 : n + 1);
    } else {
        StartLeave([] {
            if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIStreak>();
        });
    }
    // Played for the refusal and for the opening alike.
    AudioManager::Instance().PlaySound("se_button_click", true);
}

void UIHomeView::UIHome::PlayDailyTask() {
    if (NewestLevel() < 6) {
        Toast(469);
        return;
    }
    // Opens over home without StartLeave, so the icon below is still there to be refreshed.
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIDailyTask>();
    BiReport::Instance().ReportDailyTasksPv(kScene);
    auto& activity = DataCenter::Instance().ActivitySaveData();
    // The first opening clears the red dot and then redraws the icon. `true` is right here because
    // the level test above has already passed.
    if (activity.HasRedDotForDailyTaskIcon) {
        activity.SetHasRedDotForDailyTask(false);
        if (auto* view = View(); view && view->DailyTaskObj) {
            if (auto* icon = view->DailyTaskObj->GetComponentInChildren<DailyTaskIconCtrl>(true)) icon->SetData(true);
        }
    }
}

void UIHomeView::UIHome::PlayWordBrain() {
    // A running tutorial swallows the click without a toast, so no window opens on top of it.
    if (GuideMgr::Instance().IsGuiding()) return;
    if (PassedLevel() < 15) {
        Toast(476);
        return;
    }
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIWordBrain>();
    BiReport::Instance().ReportWordBrainPv(kScene);
}

void UIHomeView::UIHome::SettingClick() {
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UISetting>();
}

void UIHomeView::UIHome::StatisticsClick() {
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIStatistics>();
}

void UIHomeView::UIHome::AddCoinClick() {
    // The window needs home's coin counter, so it is not opened at all when the counter cannot be
    // found.
    auto* counter = UICoinComponent::GetCoinDisplay("CoinDisplayInHome");
    if (!counter) return;
    auto* ui = UI::UIManager::Instance();
    if (!ui) return;
    auto window = ui->OpenWindow<UIAdCoin>();
    // The sources and the counter are handed over after opening, so a window that did not open
    // ends the call here.
    if (!window) return;
    window->SetFromSource("home_coins_top", "home_coins_top");
    window->SetFromPvSource("home_coins_get");
    window->SetUICoinComponent(counter);
}
