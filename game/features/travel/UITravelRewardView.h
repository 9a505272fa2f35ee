/*
 * Declares the reward view, which holds the scene references and the two coin amounts, and its
 * nested window, which keeps the state of a visit: the start count, the ad and close flags, and
 * the coin counter in use. Button names arrive at the view's OnButtonClick, and the window exposes
 * CloseHandle and ShowRewardAD for callers outside it. The two closing tasks take a cancellation
 * token, so a close can end them while they wait.
 */
#pragma once
#include <string>

#include "engine/tasks/Cancellation.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class RectTransform;
class Text;
}
class ITravelRewardHost;
class UICoinComponent;

// The lap reward: 50 coins, or 100 after a rewarded ad, over the settle view.
class UITravelRewardView : public UI::UIView {
public:
    engine::GameObject* DoubleObj = nullptr;
    engine::GameObject* ClaimObj = nullptr;
    engine::GameObject* GetCoinObj = nullptr;
    engine::Text* AddCoinTxt = nullptr;
    engine::Text* DoubleCoinTxt = nullptr;
    engine::Button* ADBtn = nullptr;
    engine::Animator* Ani = nullptr;
    engine::RectTransform* CoinImageTrans = nullptr;
    engine::Animator* RootAni = nullptr;
    int MinSecondsDelay = 2000;

    static constexpr int ClaimCoins = 50;
    static constexpr int DoubleCoins = 100;

    void OnButtonClick(const std::string& buttonName) override;
    void PlayButtonShowSound();

    class UITravelReward : public UI::UIViewWindow<UITravelRewardView> {
    public:
        // Only stores the number; the call itself changes nothing on screen.
        void SetStart(int totalStart) { _totalStart = totalStart; }
        int TotalStart() const { return _totalStart; }
        void CloseHandle();
        void ShowRewardAD();
        bool IsShowAD() const { return _isShowAD; }
        bool IsClose() const { return _isClose; }

    protected:
        void OnShow() override;
        void OnVisible() override;
        void OnClose() override;

    private:
        void PlayCoinAnimation(int coinCount);
        engine::Task<> CloseSettle(engine::CancellationToken token);
        engine::Task<> CloseAni(engine::CancellationToken token);
        static ITravelRewardHost* Host();

        int _totalStart = 0;
        bool _isShowAD = false;
        bool _isClose = false;
        // Starts out null, and destroying the window does not free it.
        UICoinComponent* _uiCoinComponent = nullptr;
        bool _animationPlaying = false;
        // Cancelled at close: the view and the settle screen may be gone.
        engine::CancellationTokenSource _source;
    };
};

using UITravelReward = UITravelRewardView::UITravelReward;
