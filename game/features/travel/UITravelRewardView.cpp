/*
 * Runs the reward dialog over the settle window: it fades that window out, pays the coins, flies
 * them to the counter, then fades the window back in and hands control to it. A claim and a
 * rewarded ad are the two ways to be paid, and the flags _isClose and _isShowAD keep them apart.
 * Both go through PlayCoinAnimation, which leads to CloseAni, the step that closes the dialog. The
 * waiting steps share one cancellation source, cancelled in OnClose.
 */
#include "game/features/travel/UITravelRewardView.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/data/DataCenter.h"
#include "game/data/records/UserData.h"
#include "game/features/travel/ITravelRewardHost.h"
#include "game/features/travel/TravelCtrl.h"
#include "game/services/ABTestManager.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/window/UIManager.h"

namespace {

constexpr const char* kCoinDisplay = "CoinDisplayInReward";

void Sound(const std::string& name) { AudioManager::Instance().PlaySound(name, true); }

bool Android() { return ABTestManager::Instance().IsAndroid(); }

// A fade of the group's alpha, awaited; a cancelled wait ends it.
engine::Task<> Fade(engine::CanvasGroup* group, float to, float seconds, engine::CancellationToken token) {
    if (!group) co_return;
    bool done = false;
    // The callback writes to a local of this coroutine, so the tween must not outlive it. That is
    // why a cancelled wait kills the tween first and then rethrows, which also stops the caller's
    // remaining steps.
    auto tween = engine::UITweens::Fade(group, to, seconds).OnComplete([&done] { done = true; });
    try {
        co_await engine::WaitUntil([&done] { return done; }, token);
    } catch (...) {
        tween.Kill(false);
        throw;
    }
}

}  // namespace

void UITravelRewardView::OnButtonClick(const std::string& buttonName) {
    auto* window = dynamic_cast<UITravelReward*>(Window());
    if (!window) return;
    if (buttonName == "btn_Claim" || buttonName == "btn_GetCoin") window->CloseHandle();
    else if (buttonName == "btn_Double") window->ShowRewardAD();
}

void UITravelRewardView::PlayButtonShowSound() {
    auto* window = Window();
    if (!window) return;
    // A weak reference keeps the delayed call from holding the window open; if the window is gone
    // by then, no sound plays.
    std::weak_ptr<UI::UIWindow> weak = window->weak_from_this();
    engine::Tweens::DelayedCall(2.6f, [weak] {
        if (weak.lock()) Sound("se_button_show");
    }, false);
}

// Returns null when the settle window is absent or is not a reward host. The shared pointer ends
// with this call, so the result does not keep the window alive: look it up again after each wait
// instead of storing it.
ITravelRewardHost* UITravelRewardView::UITravelReward::Host() {
    auto* ui = UI::UIManager::Instance();
    auto settle = ui ? ui->GetWindow("UISettle") : nullptr;
    return dynamic_cast<ITravelRewardHost*>(settle.get());
}

void UITravelRewardView::UITravelReward::OnShow() {
    _isShowAD = false;
    _isClose = false;
}

void UITravelRewardView::UITravelReward::OnVisible() {
    auto* view = View();
    if (!view) return;
    Sound("se_reward_unlock");
    if (Android() && view->RootAni) view->RootAni->GetGameObject()->SetActive(false);
    _uiCoinComponent = UICoinComponent::GetCoinDisplay(kCoinDisplay);
    if (_uiCoinComponent) {
        _uiCoinComponent->SetMaxCoinNumber(99999);
        _uiCoinComponent->SetCoinNumber(DataCenter::Instance().Coin());
    }
    if (view->Ani) {
        // Android plays a named clip; elsewhere the first layer's default state is restarted,
        // provided the controller has a layer and a valid default index.
        if (Android()) view->Ani->Play("UITravelReward_gain_b", -1, 0.0f);
        else if (const auto* c = view->Ani->Controller(); c && !c->layers.empty() && c->layers.front().defaultState >= 0) {
            view->Ani->Play(c->layers.front().states[static_cast<std::size_t>(c->layers.front().defaultState)].name, -1, 0.0f);
        }
    }
    if (view->GetCoinObj) view->GetCoinObj->SetActive(false);
    // In this test, players up to and including level 12 get the single coin button in place of
    // the claim and double buttons.
    if (ABTestManager::Instance().IsRewordDelayTest() && DataCenter::Instance().UserData().PassedClassicLevelID <= 12) {
        if (view->GetCoinObj) view->GetCoinObj->SetActive(true);
        if (view->DoubleObj) view->DoubleObj->SetActive(false);
        if (view->ClaimObj) view->ClaimObj->SetActive(false);
    }
    // The bag stays hidden while the dialog is up; CloseAni shows it again.
    if (auto* host = Host(); host && host->TravelPlan()) host->TravelPlan()->ShowOrHideBag(false);
    if (view->AddCoinTxt) view->AddCoinTxt->SetText(engine::Format("x{0}", ClaimCoins));
    // Not awaited: the settle window fades out in the background while the dialog can already be
    // used.
    CloseSettle(_source.Token()).Forget();
    BiReport::Instance().ReportTravelRewardPv(DataCenter::Instance().UserData().LastTravel);
    view->PlayButtonShowSound();
}

engine::Task<> UITravelRewardView::UITravelReward::CloseSettle(engine::CancellationToken token) {
    // MinSecondsDelay is passed on unconverted, so it is in milliseconds like the 3000 beside it,
    // despite its name.
    const int ms = Android() && View() ? View()->MinSecondsDelay : 3000;
    co_await engine::Delay(ms, engine::DelayType::DeltaTime, token);
    auto* host = Host();
    if (!host) co_return;
    co_await Fade(host->HostGroup(), 0.0f, 0.3f, token);
    // Looked up again because the settle window may have closed during the fade.
    host = Host();
    if (!host) co_return;
    if (auto* obj = host->HostObject()) obj->SetActive(false);
    // A duration of 0 empties the ring at once, without a tween.
    if (auto* plan = host->TravelPlan()) plan->Play(0, 0, 0);
}

void UITravelRewardView::UITravelReward::CloseHandle() {
    // Refuses a second claim, and a claim while an ad is pending or has already paid.
    if (_isClose || _isShowAD) return;
    _isClose = true;
    Sound("se_button_click");
    BiReport::Instance().ReportRewardClaimClick("travel_reward");
    // The coins are added before the animation, which relies on the balance already including
    // them.
    DataCenter::Instance().AddCoin(ClaimCoins, "travel_points_claim", false);
    PlayCoinAnimation(ClaimCoins);
}

void UITravelRewardView::UITravelReward::ShowRewardAD() {
    if (_isShowAD || _isClose) return;
    if (View() && View()->ADBtn) View()->ADBtn->SetInteractable(false);
    // Stays set after a paid ad, so DoubleCoins replaces the normal claim and is not added to it.
    // Only the second callback clears it, which lets the player try again or claim normally.
    _isShowAD = true;
    BiReport::Instance().ReportDoubleClaimClick("travel_reward");
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    AdManager::Instance().ShowRewardAd(
        "travel_points_double",
        [weak](AdManager::RewardResult) {
            auto self = std::static_pointer_cast<UITravelReward>(weak.lock());
            if (!self) return;
            DataCenter::Instance().AddCoin(DoubleCoins, "travel_points_double", false);
            if (self->View() && self->View()->AddCoinTxt) self->View()->AddCoinTxt->SetText(engine::Format("x{0}", DoubleCoins));
            self->PlayCoinAnimation(DoubleCoins);
        },
        [weak](AdManager::RewardResult) {
            auto self = std::static_pointer_cast<UITravelReward>(weak.lock());
            if (!self) return;
            self->_isShowAD = false;
            if (self->View() && self->View()->ADBtn) self->View()->ADBtn->SetInteractable(true);
        },
        5.0f);
}

void UITravelRewardView::UITravelReward::PlayCoinAnimation(int coinCount) {
    auto* view = View();
    auto* ui = UI::UIManager::Instance();
    // Looked up again: the counter may have gone since the dialog showed.
    auto* coin = _uiCoinComponent = UICoinComponent::GetCoinDisplay(kCoinDisplay);
    if (!coin || !view || !ui) {
        // Without the counter the coins are paid all the same; the dialog
        // must still close and hand back, or the settle screen stays hidden.
        CloseAni(_source.Token()).Forget();
        return;
    }
    _animationPlaying = true;
    // Position and size are read while the counter is still under its usual parent.
    const auto endPosition = coin->GetCoinScreenPosition();
    const auto endSize = coin->GetCoinSize();
    coin->ChangeParent(view->ViewRoot());
    // The balance already includes the reward, so the counter steps back first. With a balance of
    // 140 after a reward of 20, it starts at 120 and climbs to 140 as coins land.
    const int target = DataCenter::Instance().Coin();
    coin->SetCoinNumber(target - coinCount);
    coin->GetGameObject()->SetActive(true);
    engine::Vector2 startPosition, startSize;
    if (view->CoinImageTrans) {
        startPosition = engine::RectTransformUtility::WorldToScreenPoint(ui->UICamera(), view->CoinImageTrans->Position());
        const auto r = view->CoinImageTrans->GetRect();
        startSize = {r.width, r.height};
    }
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    ui->OpenWindow<UICoinEffect>()->PlayCoinFlyAnimation(
        startPosition, startSize, endPosition, endSize, coinCount,
        [weak, target] {
            // The counter is set right and given back before the window is checked, so this
            // happens even if the dialog has gone. Setting the target outright also corrects any
            // difference left by the landed coins.
            if (auto* c = UICoinComponent::GetCoinDisplay(kCoinDisplay)) {
                c->SetCoinNumber(target);
                c->ResetParent();
            }
            auto self = std::static_pointer_cast<UITravelReward>(weak.lock());
            if (!self) return;
            self->_animationPlaying = false;
            self->CloseAni(self->_source.Token()).Forget();
        },
        [](int landed) {
            if (auto* c = UICoinComponent::GetCoinDisplay(kCoinDisplay)) c->AddCoin(landed);
        });
}

// The waits add up to about 1.1 seconds: 500 ms, a 0.4 second fade and 200 ms. Android waits 500
// ms more before the fade, so about 1.6 seconds.
engine::Task<> UITravelRewardView::UITravelReward::CloseAni(engine::CancellationToken token) {
    if (auto* host = Host(); host && host->TravelPlan()) host->TravelPlan()->ShowOrHideBag(true);
    co_await engine::Delay(500, engine::DelayType::DeltaTime, token);
    if (auto* view = View()) {
        if (view->Ani) view->Ani->Play("UITravelReward_close", -1, 0.0f);
        if (!Android() && view->RootAni) view->RootAni->Play("UITravelReward_transparence_close", -1, 0.0f);
    }
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    engine::Tweens::DelayedCall(0.15f, [weak] {
        if (weak.lock()) Sound("se_dialog_close");
    }, false);
    if (Android()) co_await engine::Delay(500, engine::DelayType::DeltaTime, token);
    if (auto* host = Host()) {
        // Made transparent before it is activated, so the settle window does not flash at full
        // opacity before fading in.
        if (auto* group = host->HostGroup()) group->SetAlpha(0.0f);
        if (auto* obj = host->HostObject()) obj->SetActive(true);
        co_await Fade(host->HostGroup(), 1.0f, 0.4f, token);
    }
    co_await engine::Delay(200, engine::DelayType::DeltaTime, token);
    const int totalStart = _totalStart;
    auto self = weak.lock();  // the return may close windows; keep this one alive to the end
    if (auto* host = Host()) host->TravelRewardReturn(totalStart);
    // Runs even when no host was found, so the dialog does not stay open.
    Close();
}

void UITravelRewardView::UITravelReward::OnClose() {
    // Ends the pending waits of CloseSettle and CloseAni, so their later steps do not run on a
    // closed dialog.
    _source.Cancel();
    // Still set only when the coins are in flight, which means the counter sits under this
    // dialog's root and has to go back to its own parent.
    if (_animationPlaying) {
        if (auto* c = UICoinComponent::GetCoinDisplay(kCoinDisplay)) c->ResetParent();
    }
}
