/*
 * Pays coins for a watched rewarded ad and shows them flying into a coin counter borrowed from the
 * opener. Button names go from the view to the window, which either closes or starts the ad. The
 * ad's callback credits the balance first and plays the flight only if the window is still alive.
 * The page-view source and the counter must be set before the window becomes visible, and the
 * other sources before the ad starts.
 */
#include "game/services/UIAdCoinView.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/services/AdManager.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/window/UIManager.h"

namespace {

constexpr int kOfferText = 64;
constexpr int kCloseDelayMs = 200;

// Goes through the UI manager because the window's own Close leads back to CloseWindow, which
// returns at once when closing has begun. The weak pointer covers a window that went away during
// the wait.
engine::Task<> CloseLater(std::weak_ptr<UI::UIWindow> window) {
    co_await engine::Delay(kCloseDelayMs);
    auto self = window.lock();
    if (!self) co_return;
    if (auto* ui = UI::UIManager::Instance()) ui->CloseWindow(self.get());
}

}  // namespace

void UIAdCoinView::OnBind() {
    if (CoinTxt) CoinTxt->SetText(engine::Format("x{0}", RewardCoins));
    if (CoinTipTxt) {
        const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
        auto it = strings.find(kOfferText);
        // Without the table row the bare "{0}" is the format, so the label shows just 50.
        CoinTipTxt->SetText(engine::Format(it != strings.end() ? it->second.description : std::string("{0}"), RewardCoins));
    }
}

void UIAdCoinView::OnButtonClick(const std::string& buttonName) {
    auto* window = dynamic_cast<UIAdCoin*>(Window());
    if (!window) return;
    if (buttonName == "Mask") {
        window->OnClickCloseButton("blank_click");
    } else if (buttonName == "btn_Return") {
        window->OnClickCloseButton("dlg_click");
    } else if (buttonName == "btn_Watch") {
        window->WatchAD();
    }
}

void UIAdCoinView::UIAdCoin::SetFromSource(const std::string& fromSource, const std::string& coinFromSource) {
    _fromSource = fromSource;
    _coinFromSource = coinFromSource;
}

void UIAdCoinView::UIAdCoin::SetUICoinComponent(UICoinComponent* uiCoinComponent) {
    _uiCoinComponent = uiCoinComponent;
    // A null counter is accepted: the reward is still credited, only without a flight.
    if (uiCoinComponent) uiCoinComponent->SetMaxCoinNumber(99999);
}

void UIAdCoinView::UIAdCoin::OnVisible() {
    AudioManager::Instance().PlaySound("se_dialog_show", false);
    BiReport::Instance().ReportMoreCoinsPv(_fromPvSource);
    // The counter moves under this dialog's root while the dialog is open; RestoreCoinComponent
    // takes it back.
    if (auto* coin = _uiCoinComponent.Get(); coin && View()) coin->ChangeParent(View()->ViewRoot());
}

void UIAdCoinView::UIAdCoin::WatchAD() {
    BiReport::Instance().ReportWatchClick();
    // The callback can run after the window is gone, so it captures a weak pointer and a copy of
    // the reason, never `this`.
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    const std::string reason = _coinFromSource;
    AdManager::Instance().ShowRewardAd(
        _fromSource,
        [weak, reason](AdManager::RewardResult) {
            // The coins are the player's even when the window has gone meanwhile.
            DataCenter::Instance().AddCoin(RewardCoins, reason, true);
            if (auto self = std::static_pointer_cast<UIAdCoin>(weak.lock())) self->PlayCoinAnimation(RewardCoins);
        },
        AdManager::RewardAdTimeOut);
}

void UIAdCoinView::UIAdCoin::OnClickCloseButton(const std::string& value) {
    // Close presses during the coin flight or the closing animation are dropped before the report.
    // Close() skips this check and the report, and goes straight to CloseWindow.
    if (_animationPlaying || _closing) return;
    BiReport::Instance().ReportDlgClose(value);
    CloseWindow();
}

void UIAdCoinView::UIAdCoin::PlayCoinAnimation(int coinCount) {
    auto* coin = _uiCoinComponent.Get();
    auto* view = View();
    auto* ui = UI::UIManager::Instance();
    // Returns before the flag is set, so a missing part cannot leave the close buttons blocked.
    // The coins are already credited by then.
    if (!coin || !view || !ui) return;
    _animationPlaying = true;
    const engine::Vector2 endPosition = coin->GetCoinScreenPosition();
    const engine::Vector2 endSize = coin->GetCoinSize();
    coin->ChangeParent(view->ViewRoot());
    const int coins = DataCenter::Instance().Coin();
    // The balance already holds the reward, so the counter steps back first: with 250 coins after
    // a reward of 50 it starts at 200 and climbs as coins land.
    coin->SetCoinNumber(coins - coinCount);

    engine::Vector2 startPosition;
    engine::Vector2 startSize;
    if (view->CoinImageTrans) {
        startPosition = engine::RectTransformUtility::WorldToScreenPoint(ui->UICamera(), view->CoinImageTrans->Position());
        auto r = view->CoinImageTrans->GetRect();
        startSize = {r.width, r.height};
    }
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    // The counter belongs to the opener and may outlive this window or go before it, so the two
    // are checked separately.
    engine::Ref<UICoinComponent> counter = coin;
    auto effect = ui->OpenWindow<UICoinEffect>();
    effect->PlayCoinFlyAnimation(
        startPosition, startSize, endPosition, endSize, coinCount,
        [weak, counter] {
            // The end of the flight sets the true balance, whatever the landings added up to, and
            // lets the close buttons work again.
            if (auto* c = counter.Get()) c->SetCoinNumber(DataCenter::Instance().Coin());
            if (auto self = std::static_pointer_cast<UIAdCoin>(weak.lock())) self->_animationPlaying = false;
        },
        [counter](int landed) {
            if (auto* c = counter.Get()) c->AddCoin(landed);
        });
}

void UIAdCoinView::UIAdCoin::CloseWindow() {
    if (_closing) return;
    _closing = true;
    // The counter goes home before the closing animation, not after the delay.
    RestoreCoinComponent();
    auto* view = View();
    if (view && view->CloseEventMask) view->CloseEventMask->SetRaycastTarget(false);
    AudioManager::Instance().PlaySound("se_dialog_close", false);
    if (view && view->Ani) view->Ani->Play("UISetting_close");
    CloseLater(weak_from_this()).Forget();
}

void UIAdCoinView::UIAdCoin::OnClose() {
    // The UI manager may close the window without CloseWindow (the level
    // flow does): the opener's counter must not go down with it.
    RestoreCoinComponent();
}

// Can run from both CloseWindow and OnClose. It also ends a flight's lowered count by writing the
// real balance.
void UIAdCoinView::UIAdCoin::RestoreCoinComponent() {
    auto* coin = _uiCoinComponent.Get();
    if (!coin) return;
    coin->ResetParent();
    coin->SetCoinNumber(DataCenter::Instance().Coin());
}
