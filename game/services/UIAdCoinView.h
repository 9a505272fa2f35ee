/*
 * Splits the offer between a view, which holds the template's parts and forwards presses, and a
 * nested window, which keeps the state and does the work. The opener hands the window its sources
 * and lends it a counter.
 */
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The coins-for-an-ad offer: 50 coins for each rewarded ad watched.
class UIAdCoinView : public UI::UIView {
public:
    // Used for both labels, the credited sum and the flight, so they change together.
    static constexpr int RewardCoins = 50;

    engine::Text* CoinTxt = nullptr;
    engine::Text* CoinTipTxt = nullptr;
    engine::Animator* Ani = nullptr;
    engine::RectTransform* CoinImageTrans = nullptr;
    engine::Graphic* CloseEventMask = nullptr;

    void OnBind() override;
    void OnButtonClick(const std::string& buttonName) override;

    class UIAdCoin : public UI::UIViewWindow<UIAdCoinView> {
    public:
        void SetFromSource(const std::string& fromSource, const std::string& coinFromSource);
        void SetFromPvSource(const std::string& source) { _fromPvSource = source; }
        void SetUICoinComponent(UICoinComponent* uiCoinComponent);
        void WatchAD();
        void OnClickCloseButton(const std::string& value);
        void PlayCoinAnimation(int coinCount);
        void CloseWindow();
        // A plain Close also plays the closing animation; the actual removal comes from the UI
        // manager later.
        void Close() override { CloseWindow(); }

        bool AnimationPlaying() const { return _animationPlaying; }

    protected:
        void OnVisible() override;
        void OnClose() override;

    private:
        // Puts the opener's counter back under its own parent with the balance.
        void RestoreCoinComponent();

        // Not owned; reads as null once the opener's counter is destroyed.
        engine::Ref<UICoinComponent> _uiCoinComponent;
        bool _animationPlaying = false;
        // Set by the first CloseWindow and not cleared again, so a window closes once.
        bool _closing = false;
        // Passed to the ad call; the next is the reason booked with the coins, the last goes into
        // the page-view report.
        std::string _fromSource;
        std::string _coinFromSource;
        std::string _fromPvSource;
    };
};

using UIAdCoin = UIAdCoinView::UIAdCoin;
