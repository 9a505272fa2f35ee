#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Event.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class VerticalLayoutGroup;
}
class TravelCtrl;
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
    ::TravelCtrl* TravelCtrl = nullptr;
    engine::Animator* Ani = nullptr;
    UICoinComponent* Coin = nullptr;
    engine::Text* WSCountTxt = nullptr;
    engine::Text* WSProgressTxt = nullptr;
    engine::Text* WSUnlockTxt = nullptr;
    engine::Slider* WSSlider = nullptr;
    engine::GameObject* WSObj = nullptr;
    engine::GameObject* WSLockObj = nullptr;
    engine::GameObject* WSUnLockObj = nullptr;
    engine::GameObject* WSCompleteImg = nullptr;
    engine::GameObject* WSBoxOpenPSObj = nullptr;
    engine::GameObject* MegaIconObj = nullptr;
    engine::RectTransform* WSBoxRct = nullptr;
    engine::VerticalLayoutGroup* LeftVer = nullptr;
    engine::VerticalLayoutGroup* RightVer = nullptr;
    float WSValueAddDelay = 0.3f;
    float WSValueAddTime = 1.0f;
    engine::AnimationCurve WSValueCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float WSSliderMoveDelay = 0.5f;
    float WSSliderMoveTime = 1.0f;
    engine::AnimationCurve WSSliderMoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve WSSliderAlphaCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    static constexpr float ButtonClickDelay = 0.5f;
    // The frames the closing state plays before the home goes.
    static constexpr int kCloseFrames = 16;

    void OnButtonClick(const std::string& buttonName) override;

    // The streak bar: the share of the week up to the second big win, then
    // 0.6 to 1 within each week.
    static float CalculateWSSliderValue(int count, int target);
    // The milestone: the bar fills, the box opens, the bar drops away and
    // comes back aiming at the next big win.
    void StartWSAni(int count, int target);
    // Plays the closing state, waits the closing frames, stops the streak
    // animation and closes the window; then `next`. One way out per home.
    void Close(std::function<void()> next);
    bool IsWSAnimating() const { return _wsSequence.IsActive(); }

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
        void SettingClick();
        void StatisticsClick();
        void AddCoinClick();
        void RefreshCoin();
        void SetWordBrainActive();
        // Whether the daily-task tutorial started (or one had already).
        bool CheckDailyTaskGuide(bool hasGuide);
        // Whether the streak tutorial started.
        bool SetWinStreakData(bool isDailyGuide);
        // Whether the once-a-day mega reminder opened.
        bool CheckShowMegaLogin(bool isGuide);
        void IconNormalAdapt();

    protected:
        void OnViewBound() override;
        void OnVisible() override;
        void OnClose() override;

    private:
        void StartLeave(std::function<void()> next);

        engine::CancellationTokenSource _token;
        // The 3 s wait before the mask goes; killed at close, so it ends
        // quietly and never reaches a gone view.
        std::optional<engine::Tween> _maskWait;
        engine::EventHandle _coinHandle = 0;
    };

private:
    void WaitCloseFrames(int left, std::function<void()> done);
    void KillWSAni();

    float _clickDelay = 1.0f;
    std::optional<engine::Tween> _updateBtnClickCoroutine;
    engine::Tween _wsTween, _wsTween2, _wsTween3, _wsTween4, _wsTween5;
    engine::Sequence _wsSequence;
    // The frame-by-frame closing wait; killed with the view.
    std::optional<engine::Tween> _closeWait;
    bool _leaving = false;

protected:
    void OnDestroy() override;
};

using UIHome = UIHomeView::UIHome;
