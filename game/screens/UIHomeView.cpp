#include "game/screens/UIHomeView.h"

#include <memory>

#include "engine/anim/Tweens.h"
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
#include "game/features/ActivityManager.h"
#include "game/features/UIDailyView.h"
#include "game/features/badge/UINewBadgeView.h"
#include "game/features/dailytask/DailyTaskIconCtrl.h"
#include "game/features/dailytask/UIDailyTaskView.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/mega/MegaHomeIcon.h"
#include "game/features/mega/UIMegaView.h"
#include "game/features/wordbrain/UIWordBrainView.h"
#include "game/puzzle/session/ILevelNavigator.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/window/UIManager.h"

namespace {

constexpr const char* kScene = "home";
constexpr int kMaxCoinShown = 99999;

void Toast(int id, std::optional<int> arg = std::nullopt) {
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    auto it = strings.find(id);
    if (it == strings.end()) return;
    ToastManager::Instance().ShowToast(arg ? engine::Format(it->second.description, *arg) : it->second.description);
}

int NewestLevel() { return DataCenter::Instance().GetNewestClassicLevelID(); }
int PassedLevel() { return DataCenter::Instance().UserData().PassedClassicLevelID; }

}  // namespace

// ---- the view: the click gate ----

std::string UIHomeView::CoinText(int coins) {
    if (coins <= kMaxCoinShown) return std::to_string(coins);
    return engine::Format("{0}+", kMaxCoinShown);
}

void UIHomeView::OnButtonClick(const std::string& buttonName) {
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
}

void UIHomeView::OnDestroy() {
    if (_updateBtnClickCoroutine) _updateBtnClickCoroutine->Kill(false);
    UIView::OnDestroy();
}

// ---- the window: showing ----

void UIHomeView::UIHome::OnViewBound() {
    _coinHandle = DataCenter::Instance().OnCoinChangeEvent.Add([this](int, int) { RefreshCoin(); });
}

void UIHomeView::UIHome::OnVisible() {
    auto* view = View();
    if (!view) return;
    const int n = NewestLevel();
    AudioManager::Instance().PlayMainBackgroundMusic(true);
    if (view->BadgeRedDot) view->BadgeRedDot->SetActive(DataCenter::Instance().UserData().NewBadge);
    if (view->DailyLockObj) view->DailyLockObj->SetActive(n < 25);
    if (view->DailyImg) view->DailyImg->SetColor(n < 25 ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1});
    RefreshCoin();
    const bool dailyTasks = ActivityManager::Instance().IsDailyTaskActive();
    if (view->DailyTaskObj) {
        view->DailyTaskObj->SetActive(dailyTasks);
        if (auto* icon = view->DailyTaskObj->GetComponentInChildren<DailyTaskIconCtrl>(true); icon && dailyTasks) {
            icon->SetData(n > 5);
        }
    }
    AdManager::Instance().ShowBannerAd();
    BiReport::Instance().ReportHomePv();
    _token.Cancel();
    _token = engine::CancellationTokenSource();
    if (_maskWait) _maskWait->Kill(false);
    _maskWait = engine::Tweens::DelayedCall(3.0f, [this] {
        if (auto* v = View(); v && v->MaskObj) v->MaskObj->SetActive(false);
    }, false);
}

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
    if (_leaving) return;  // one way out per home
    _leaving = true;
    Leave(std::move(next), _token.Token()).Forget();
}

engine::Task<> UIHomeView::UIHome::Leave(std::function<void()> next, engine::CancellationToken token) {
    {
        int frames = 0;
        engine::Task<> wait = engine::WaitUntil([frames]() mutable { return ++frames > kCloseFrames; }, token);
        co_await wait;
    }
    auto self = shared_from_this();  // the next screen may open over a closed home
    Close();
    if (next) next();
}

// ---- the buttons ----

void UIHomeView::UIHome::PlayClick() {
    BiReport::Instance().ReportClassicPlayClick(kScene);
    StartLeave([] {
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
        auto& daily = DataCenter::Instance().DailyChallengeData();
        if (daily.CompletedToday) {
            if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIDaily>();
            return;
        }
        // A running tutorial is let finish before the level starts.
        [](int level) -> engine::Task<> {
            {
                engine::Task<> guide = engine::WaitUntil([] { return !GuideMgr::Instance().IsGuiding(); });
                co_await guide;
            }
            if (auto* nav = Wired<ILevelNavigator>::Get()) nav->GotoLevel(level, LevelMode::DailyChallenge);
        }(daily.DailyLevel).Forget();
    });
}

void UIHomeView::UIHome::MegaClick() {
    const int n = NewestLevel();
    if (n < 14 || (n == 14 && DataCenter::Instance().IsNewLevel(14, LevelMode::Classic))) {
        Toast(426, 14);
        return;
    }
    auto* icon = View() ? View()->ViewObject()->GetComponentInChildren<MegaHomeIcon>(true) : nullptr;
    const bool ready = icon && icon->IsCanOpenBox;
    StartLeave([ready] {
        BiReport::Instance().ReportMegaPv(kScene, ready);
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
    }
    // The streak calendar comes with its own window; until then an unlocked
    // streak keeps the player here.
    AudioManager::Instance().PlaySound("se_button_click", true);
}

void UIHomeView::UIHome::PlayDailyTask() {
    if (NewestLevel() < 6) {
        Toast(469);
        return;
    }
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIDailyTask>();
    BiReport::Instance().ReportDailyTasksPv(kScene);
}

void UIHomeView::UIHome::PlayWordBrain() {
    if (GuideMgr::Instance().IsGuiding()) return;
    if (PassedLevel() < 15) {
        Toast(476);
        return;
    }
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIWordBrain>();
    BiReport::Instance().ReportWordBrainPv(kScene);
}
