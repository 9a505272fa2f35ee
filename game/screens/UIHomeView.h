#pragma once
#include <optional>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Event.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class GameObject;
class Image;
class Text;
}
class UICoinComponent;

// The home screen, the hub between levels; start-up opens it for a player
// past the first level.
class UIHomeView : public UI::UIView {
public:
    engine::GameObject* BadgeRedDot = nullptr;
    engine::GameObject* DailyLockObj = nullptr;
    engine::GameObject* DailyTaskObj = nullptr;
    engine::GameObject* WordBrainObj = nullptr;
    engine::GameObject* MaskObj = nullptr;
    engine::Image* DailyImg = nullptr;
    engine::Text* CoinTxt = nullptr;
    UICoinComponent* Coin = nullptr;

    static constexpr float ButtonClickDelay = 0.5f;

    void OnButtonClick(const std::string& buttonName) override;

    // The coin text: the count, or "99999+" from 100000 on.
    static std::string CoinText(int coins);

    class UIHome : public UI::UIViewWindow<UIHomeView> {
    public:
        ~UIHome() override {
            _token.Cancel();
            if (_maskWait) _maskWait->Kill(false);
        }

        void PlayClick();
        void DailyClick();
        void MegaClick();
        void BadgeClick();
        void StreakClick();
        void PlayDailyTask();
        void PlayWordBrain();
        void RefreshCoin();
        // The wait before the next screen; the home closes at its end.
        static constexpr int kCloseFrames = 16;

    protected:
        void OnViewBound() override;
        void OnVisible() override;
        void OnClose() override;

    private:
        // Waits out the closing frames, closes the home, then runs next.
        engine::Task<> Leave(std::function<void()> next, engine::CancellationToken token);
        void StartLeave(std::function<void()> next);

        engine::CancellationTokenSource _token;
        // The 3 s wait before the mask goes; killed at close, so it ends
        // quietly and never reaches a gone view.
        std::optional<engine::Tween> _maskWait;
        engine::EventHandle _coinHandle = 0;
        bool _leaving = false;
    };

private:
    float _clickDelay = 1.0f;
    std::optional<engine::Tween> _updateBtnClickCoroutine;

protected:
    void OnDestroy() override;
};

using UIHome = UIHomeView::UIHome;
