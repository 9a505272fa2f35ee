/*
 * Runs the word-brain window from opening to close. OnShow picks the coin counter and OnVisible
 * starts two detached tasks: one writes the countdown, the other lays out the rungs and plays the
 * rewards and bars that are due. Both share the token of _source, which OnClose cancels, so code
 * after a wait must expect the view to be gone. IsPlaying, _closing and ClickDelay together decide
 * whether a click counts. The help button swaps windows at once, while the other buttons play a
 * closing animation first.
 */
#include "game/features/wordbrain/UIWordBrainView.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/data/DataCenter.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/features/ActivityManager.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/wordbrain/UIWordBrainHelpView.h"
#include "game/features/wordbrain/WBDoubleCtrl.h"
#include "game/features/wordbrain/WBPathsCtrl.h"
#include "game/features/wordbrain/WordBrainProp.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/widgets/StateLength.h"
#include "game/ui/window/UIManager.h"

using GameFramework::Config::ConfigTables;

namespace {

using Type = WordBrainRewardType;

void Sound(const std::string& name) { AudioManager::Instance().PlaySound(name, false); }

// Blocks until the picture is loaded. An exception from the wait is swallowed because the status
// check below decides the outcome; a failed load is logged and gives null.
engine::SpritePtr LoadSprite(const std::string& address) {
    auto handle = engine::AssetCatalog::Instance().Load<engine::Sprite>(address);
    try {
        handle.WaitForCompletion();
    } catch (...) {
    }
    if (handle.Status() == engine::LoadStatus::Succeeded) return handle.Result();
    engine::Debug::LogError("[WordBrain] No picture at " + address);
    return nullptr;
}

// The reward pictures of the five kinds, from the view's Icons.
WordBrainPropCtrl::SpriteMap Sprites(const std::vector<std::string>& icons) {
    WordBrainPropCtrl::SpriteMap map;
    const std::vector<std::vector<Type>> kinds = {
        {Type::Coin},
        {Type::DoubleScroe},
        {Type::HintCount, Type::HintBuy, Type::HintUse},
        {Type::FanCount, Type::FanBuy, Type::FanUse},
        {Type::LightningCount, Type::LightningBuy, Type::LightningUse}};
    // Stops at the shorter list, so a missing address leaves its kinds out of the map. The count,
    // buy and use kinds of one prop share a single loaded picture.
    for (std::size_t i = 0; i < kinds.size() && i < icons.size(); ++i) {
        auto sprite = LoadSprite(icons[i]);
        for (Type t : kinds[i]) map[t] = sprite;
    }
    return map;
}

// The bar's share of [min, max) for `score`; outside it the start rule
// takes min and the end rule max.
float Progress(int score, int min, int max, bool endRule) {
    // An empty range counts as full, which also keeps the division below from dividing by zero.
    if (max <= min) return 1.0f;
    // With min 10 and max 30, score 15 gives 0.25. Score 30 is already outside the range: the end
    // rule gives 1, the start rule 0.
    const int s = (min <= score && score < max) ? score : (endRule ? max : min);
    return std::clamp(static_cast<float>(s - min) / static_cast<float>(max - min), 0.0f, 1.0f);
}

bool HomeOpen() {
    auto* ui = UI::UIManager::Instance();
    return ui && ui->GetWindow("UIHome");
}

}  // namespace

void UIWordBrainView::OnButtonClick(const std::string& buttonName) {
    if (auto* window = dynamic_cast<UIWordBrain*>(Window())) window->OnClick(buttonName);
}

void UIWordBrainView::UIWordBrain::OnShow() {
    _mgr = ActivityManager::Instance().WordBrain();
    _closing = false;
    const char* counter = HomeOpen() ? "CoinDisplayInHome" : "CoinDisplayInReward2";
    _uICoinComponent = UICoinComponent::GetCoinDisplay(counter);
    // Falls back to the view's own counter, which OnVisible then has to switch on.
    if (!_uICoinComponent && View()) _uICoinComponent = View()->UICoinCom;
}

void UIWordBrainView::UIWordBrain::OnVisible() {
    auto* view = View();
    if (!view) return;
    if (!_uICoinComponent) _uICoinComponent = view->UICoinCom;
    if (_uICoinComponent && _uICoinComponent == view->UICoinCom) {
        // The window's own counter shows only where no screen's counter is.
        _uICoinComponent->GetGameObject()->SetActive(true);
        _uICoinComponent->SetCoinNumber(DataCenter::Instance().Coin());
    }
    Sound("se_dialog_show");
    // OpenHelp and CloseAsync prefer this copy while the view exists, so a SetData call after this
    // point no longer affects how the window closes.
    view->IsSettle = _isSettle;
    view->ClickDelay = 1.0f;
    // Without the mode neither task starts. IsPlaying is not raised either, so the close button
    // still works.
    if (!_mgr) {
        engine::Debug::LogError("[WordBrain] The window opened without the word-brain mode");
        return;
    }
    if (_mgr->HasRedDot()) {
        // Cleared before the refresh, so that the icon is redrawn without the dot.
        _mgr->SetRedDot(false);
        _mgr->RefreshIcon();
    }
    DataCenter::Instance().ActivitySaveData().SetWordBrainGuideShow(true);
    if (view->DoubleObj) {
        view->DoubleObj->SetActive(_mgr->HasDoubleScore());
        if (auto* badge = view->DoubleObj->GetComponent<WBDoubleCtrl>()) badge->Refresh();
    }
    TickCountdown(_source.Token()).Forget();
    Build(_source.Token()).Forget();
}

// The loop has no exit of its own; only the token given to the delay ends it. The text is written
// before the first wait, so it is right from the start.
engine::Task<> UIWordBrainView::UIWordBrain::TickCountdown(engine::CancellationToken token) {
    while (true) {
        if (auto* view = View(); view && view->TimeTxt) view->TimeTxt->SetText(GlobalTimer::GetCountdownToTomorrow());
        co_await engine::Delay(1000, engine::DelayType::Realtime, token);
    }
}

// Works in three passes: put every rung in its resting state, play the rungs reached but not yet
// rewarded, then move the bar of the next rung up to the current score.
engine::Task<> UIWordBrainView::UIWordBrain::Build(engine::CancellationToken token) {
    auto* view = View();
    auto* mgr = _mgr;
    const auto& rows = mgr->Rows();
    const int total = mgr->Score();
    _targetWords = total;
    const auto [lower, upper, index] = mgr->GetGetingRewardScoreExtent(total);
    if (view->PropCtrls.size() > rows.size()) {
        engine::Debug::LogError(engine::Format("[WordBrain] {0} rung controls for {1} rows: the extra ones hide",
                                               view->PropCtrls.size(), rows.size()));
    }
    const auto sprites = Sprites(view->Icons);
    std::vector<int> rewards;
    for (std::size_t i = 0; i < view->PropCtrls.size(); ++i) {
        auto* ctrl = view->PropCtrls[i];
        if (!ctrl) continue;
        // Controls without a row are hidden, so every index kept below is valid for both lists.
        if (i >= rows.size()) {
            ctrl->GetGameObject()->SetActive(false);
            continue;
        }
        // A rung's bar starts at the target of the rung before it, the first one at 0.
        const int minScore = i > 0 ? rows[i - 1].Target : 0;
        ctrl->SetData(rows[i], sprites, minScore);
        const int n = static_cast<int>(i);
        // Take targets 10, 30 and 60, a total of 35, a last shown score of 12 and reward level 1.
        // Rung 0 is completed. Rung 1 is reached but not below the level, so it is queued with its
        // bar at (12 - 10) / 20 = 0.1. Rung 2 is normal with an empty bar, since 12 lies below its
        // start of 30.
        if (total < rows[i].Target) {
            ctrl->SetNormal();
            ctrl->SetProgress(Progress(mgr->LastPanelScore(), minScore, rows[i].Target, false));
            if (view->PathsCtrl) view->PathsCtrl->SetLit(n, false);
        } else if (n < mgr->RewardLevel()) {
            ctrl->SetCompleted();
            ctrl->SetProgress(1.0f);
            if (view->PathsCtrl) view->PathsCtrl->SetLit(n, true);
        } else {
            ctrl->SetCompleting();
            ctrl->SetProgress(Progress(mgr->LastPanelScore(), minScore, rows[i].Target, false));
            if (view->PathsCtrl) view->PathsCtrl->SetLit(n, false);
            rewards.push_back(n);
        }
    }
    if (view->TipTxt) {
        // Text 485 receives the distance to the upper bound: 60 - 35 gives 25.
        view->TipTxt->SetText(mgr->IsCompleting() ? ConfigTables::Instance().StringOf(486) : engine::Format(ConfigTables::Instance().StringOf(485), upper - total));
    }
    // AcceptClick refuses clicks from here until the end of this task, or until OnClose lowers the
    // flag.
    view->IsPlaying = true;

    co_await engine::WaitForSeconds(view->AniDelay, false, token);
    for (int i : rewards) {
        // Fetched again for each rung, because the view may have gone during the waits.
        view = View();
        if (!view || i >= static_cast<int>(view->PropCtrls.size())) co_return;
        auto* ctrl = view->PropCtrls[static_cast<std::size_t>(i)];
        // The rung's steps take no token: a close is seen between them.
        co_await ctrl->FillTo(1.0f);
        token.ThrowIfCancellationRequested();
        // Recorded as soon as the bar is full, so the check after the loop measures only the score
        // gained beyond this rung.
        mgr->SetLastPanelScore(ctrl->Data().Target);
        if (!View()) co_return;
        co_await ctrl->PlayReward(*view);
        token.ThrowIfCancellationRequested();
        if (!View()) co_return;
        co_await ctrl->PlayCompleted(*view);
        token.ThrowIfCancellationRequested();
        if (!View()) co_return;
        if (view->PathsCtrl) co_await view->PathsCtrl->Grow(i, 0.5f);
        token.ThrowIfCancellationRequested();
        co_await engine::WaitForSeconds(0.1, false, token);
    }

    view = View();
    if (!view) co_return;
    const int score = mgr->Score();
    // Skipped when all is completed, when the score sits exactly on the lower bound and the bar
    // stays empty, or when the score was already shown. After a rung at 30 has played, a score of
    // 35 passes.
    if (!mgr->IsCompleted() && index >= 0 && lower != score && score > mgr->LastPanelScore() &&
        index < static_cast<int>(view->PropCtrls.size())) {
        co_await engine::WaitForSeconds(view->AniDelay, false, token);
        view = View();
        if (!view) co_return;
        // Uses the end rule, so a score at or above the upper bound fills the bar instead of
        // emptying it.
        co_await view->PropCtrls[static_cast<std::size_t>(index)]->FillTo(Progress(score, lower, upper, true));
        token.ThrowIfCancellationRequested();
        mgr->SetLastPanelScore(score);
    }
    // The icon follows only after the window has played everything.
    if (mgr->IsCompleted()) mgr->TrySetCompletedToIcon();
    else mgr->RefreshIcon();
    if (auto* v = View()) v->IsPlaying = false;
}

// The saved coin total must already include the amount. With 150 saved and 50 flying, the counter
// drops to 100, climbs as coins land and ends at 150.
engine::Task<> UIWordBrainView::UIWordBrain::FlyCoins(WordBrainProp& prop, int amount) {
    auto* coin = _uICoinComponent;
    auto* ui = UI::UIManager::Instance();
    if (!coin || !ui) co_return;
    auto* holder = prop.GetTransform()->Parent();
    // Climbs at most two levels above the item's parent and stops early at the top of the tree.
    for (int k = 0; k < 2 && holder && holder->Parent(); ++k) holder = holder->Parent();
    // Position and size are read before ChangeParent moves the counter.
    const auto endPosition = coin->GetCoinScreenPosition();
    const auto endSize = coin->GetCoinSize();
    if (holder) coin->ChangeParent(holder);
    const int target = DataCenter::Instance().Coin();
    coin->SetCoinNumber(target - amount);
    const auto startPosition = engine::RectTransformUtility::WorldToScreenPoint(ui->UICamera(), prop.GetTransform()->Position());
    // Shared with the callback, which may still run after this task was cancelled; the counter is
    // held through a Ref for the same reason.
    auto done = std::make_shared<bool>(false);
    engine::Ref<UICoinComponent> counter(coin);
    ui->OpenWindow<UICoinEffect>()->PlayCoinFlyAnimation(
        startPosition, {68.0f, 72.0f}, endPosition, endSize, amount,
        [done, counter, target] {
            if (auto* c = counter.Get()) {
                // Sets the exact total, whatever the landed shares added up to.
                c->SetCoinNumber(target);
                c->ResetParent();
            }
            *done = true;
        },
        [counter](int landed) {
            if (auto* c = counter.Get()) c->AddCoin(landed);
        });
    // The plain pointer stays valid during the wait because this task keeps its own share of the
    // flag.
    const bool* landed = done.get();
    co_await engine::WaitUntil([landed] { return *landed; }, Token());
}

bool UIWordBrainView::UIWordBrain::AcceptClick() {
    auto* view = View();
    if (!view || _closing || view->IsPlaying || view->ClickDelay < 0.5f) return false;
    // Blocks further clicks until the delayed call restores 1. The Ref lets that call find the
    // view gone.
    view->ClickDelay = 0.0f;
    engine::Ref<UIWordBrainView> ref(view);
    engine::Tweens::DelayedCall(0.5f, [ref] {
        if (auto* v = ref.Get()) v->ClickDelay = 1.0f;
    }, false);
    return true;
}

void UIWordBrainView::UIWordBrain::OnClick(const std::string& buttonName) {
    // Unknown names are dropped before AcceptClick, so they do not use up the click pause.
    if (buttonName != "Mask" && buttonName != "btn_Close" && buttonName != "btn_Help") return;
    if (!AcceptClick()) return;
    if (buttonName == "btn_Help") {
        OpenHelp();
        return;
    }
    CloseAsync(buttonName == "Mask" ? "blank_click" : "dlg_click", _source.Token()).Forget();
}

void UIWordBrainView::UIWordBrain::OpenHelp() {
    auto* ui = UI::UIManager::Instance();
    if (!ui) return;
    _closing = true;
    const bool settle = View() ? View()->IsSettle : _isSettle;
    // The flag travels with the help window, which passes it back when it reopens this one.
    // SettleAgain and the daily guide are left out, since the player is coming back.
    ui->OpenWindow<UIWordBrainHelp>()->SetData(settle);
    ui->CloseWindow(this);
}

engine::Task<> UIWordBrainView::UIWordBrain::CloseAsync(std::string type, engine::CancellationToken token) {
    // Raised before the animation wait, so another click cannot start a second close.
    _closing = true;
    Sound("se_dialog_close");
    BiReport::Instance().ReportDlgClose(type);
    if (auto* view = View(); view && view->Ani) {
        view->Ani->Play("UISetting_close", -1, 0.0f);
        co_await engine::WaitForSeconds(StateLength(*view->Ani, "UISetting_close"), false, token);
    }
    const bool settle = View() ? View()->IsSettle : _isSettle;
    // Holds the window until the end, as the calls below may release the last other reference to
    // it.
    auto self = shared_from_this();
    // In settle mode the flow returns to the manager; otherwise the daily guide is considered, but
    // only over the home screen.
    if (settle) {
        if (_mgr) _mgr->SettleAgain();
    } else if (HomeOpen()) {
        GuideMgr::Instance().JudgeAndShowGuideForDaily();
    }
    if (auto* ui = UI::UIManager::Instance()) ui->CloseWindow(this);
}

void UIWordBrainView::UIWordBrain::OnClose() {
    // Cancelled first, so waiting tasks do not go on with a closing view.
    _source.Cancel();
    if (auto* view = View()) {
        view->IsPlaying = false;
        if (view->Ani) view->Ani->Resume();
    }
    if (auto* coin = _uICoinComponent) {
        // A flight cut short leaves the counter where it belongs.
        if (auto* c = UICoinComponent::GetCoinDisplay(HomeOpen() ? "CoinDisplayInHome" : "CoinDisplayInReward2"); c == coin) {
            c->ResetParent();
            c->SetCoinNumber(DataCenter::Instance().Coin());
        }
    }
}
