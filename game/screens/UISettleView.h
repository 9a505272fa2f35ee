#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/features/ISettleHost.h"
#include "game/features/travel/ITravelRewardHost.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}
class TravelCtrl;
class UICoinComponent;
class DataCenter;

// The level-end settle screen of classic levels: the level's reward flies
// into the travel bag, the plan fills, the place's badge moves on, and then
// the ways on show.
class UISettleView : public UI::UIView {
public:
    engine::GameObject* DailyObj = nullptr;
    engine::GameObject* DailyLockObj = nullptr;
    engine::GameObject* PlayBtnObj = nullptr;
    engine::GameObject* BadgeObj = nullptr;
    engine::GameObject* MegaObj = nullptr;
    engine::GameObject* CoinObj = nullptr;
    engine::GameObject* RewardADObj = nullptr;
    engine::GameObject* DailyTaskObj = nullptr;
    engine::GameObject* WordBrainObj = nullptr;
    engine::Image* DailyImg = nullptr;
    engine::Image* BadgeImg = nullptr;
    engine::Image* BadgeImg2 = nullptr;
    engine::Image* BadgeImg3 = nullptr;
    engine::Animator* BadgeAni = nullptr;
    engine::Slider* Slider = nullptr;
    engine::Image* TitleImg = nullptr;
    engine::Text* ProgressTxt = nullptr;
    engine::RectTransform* BagTrans = nullptr;
    engine::RectTransform* TitleRct = nullptr;
    // The plan progress and travel points widget.
    TravelCtrl* Plan = nullptr;
    engine::RectTransform* GlowEffect = nullptr;
    engine::RectTransform* CoinImageTrans = nullptr;
    engine::Animator* BagAnimation = nullptr;
    engine::Animator* AniAni = nullptr;
    engine::Animator* BtnAni = nullptr;
    engine::Button* BadgeBtn = nullptr;
    engine::Button* RewardBtn = nullptr;
    UICoinComponent* Coin = nullptr;
    engine::RectTransform* KeyStartPos = nullptr;
    engine::RectTransform* KeyStartPos1 = nullptr;
    engine::GameObject* RootObj = nullptr;
    float PlayAniDelay = 0.2f;

    static constexpr float ButtonClickDelay = 0.5f;
    static constexpr const char* BagAnimationWinName = "traval_win";
    static constexpr const char* BagAnimationName = "traval_collect";

    void OnBind() override;
    void OnButtonClick(const std::string& buttonName) override;

    // The button on an object that carries one (itself or a child), as it
    // was when the view was bound: a tutorial may lift it out of its object
    // for a while, and the screen still means that button.
    engine::Button* ButtonOf(engine::GameObject* obj) const;

    class UISettle : public UI::UIViewWindow<UISettleView>, public ITravelRewardHost, public ISettleHost {
    public:
        // A window dropped without its close (the game ending) stops its steps too.
        ~UISettle() override {
            _source.Cancel();
            for (auto& t : _glowFlyTweens) t.Kill(false);
            for (auto& t : _tweens) t.Kill(false);
        }
        // ITravelRewardHost: the lap reward fades this screen out and back.
        TravelCtrl* TravelPlan() const override { return View() ? View()->Plan : nullptr; }
        engine::GameObject* HostObject() const override;
        engine::CanvasGroup* HostGroup() const override;
        void TravelRewardReturn(int totalStart) override;
        // What the lap reward handed back; -1 until it has.
        int TravelRewardReturned = -1;

        // ISettleHost: the feature windows over this screen hand back.
        void WordBrainReturn() override {
            RefreshCoin();
            JudgeAndShowDailyTask();
        }
        void DailyTaskReturn() override;
        void MegaReturn() override;
        void LevelButtonAni() override;
        void CloseSettle() override { Close(); }
        engine::Animator* SettleAnimator() const override { return View() ? View()->AniAni : nullptr; }

        void SetData(float planStart, float planEnd, int totalStart, int totalEnd, int lastTarget, std::string badgePath,
                     int badgeStart, int badgeCount);
        void SetGlowEffectInfos(std::vector<engine::Vector3> positions, std::vector<engine::Color> colors, float width);

        std::function<void()> callBackWhenShow;

        // The next title picture (0 to 4): never one of the three chosen
        // before it in this process.
        static int GetTitle();
        // The glow flight's control points from S to E (c1 near S, c2 near
        // E) and its distance factor k.
        static std::tuple<engine::Vector3, engine::Vector3, float> CalculateControlPoint(engine::Vector2 S, engine::Vector2 E);

        // The button routes.
        void PlayNextLevel();
        void ReturnHome();
        void MegaClick();
        void GoBadgeView();
        void AddCoinReward();
        void PlayDaily();
        void PlayDailyTask();
        void PlayWordBrain();

        // The ad's coins flying to the counter; "btn_Play" waits for them.
        bool HasCoinAni() const { return _hasCoinAni; }
        bool IsAgain() const { return _isAgain; }
        bool IsNextLevel() const { return _isNextLevel; }
        const std::vector<engine::RectTransform*>& GlowEffects() const { return _glowEffects; }
        // The level buttons have shown: the chain is over.
        bool LevelButtonsShown() const { return _levelButtonsShown; }
        float PlayY() const { return _playY; }

        float PlanStart = 0, PlanEnd = 0;
        int TotalStart = 0, TotalEnd = 0, LastTarget = 0;
        std::string BadgePath;
        int BadgeStart = 0, BadgeCount = 0;
        std::vector<engine::Vector3> GlowPositions;
        std::vector<engine::Color> GlowColors;
        float GlowWidth = 0;

    protected:
        void OnShow() override;
        void OnVisible() override;
        void OnClose() override;

    private:
        engine::Task<> WSClose(engine::CancellationToken token);
        void InitUIControls();
        void GenerateGlowEffect();
        engine::Task<> StartShow(engine::CancellationToken token);
        void PlayGlowFlyAnimation();
        void PlayBagAnimation();
        engine::Task<> TravelProgress(float from, float to, int totalFrom, int totalTo, float duration,
                                      engine::CancellationToken token);
        engine::Task<> FinishTravel(int totalStart, engine::CancellationToken token);
        void JudgeAndShowWordBrain();
        void JudgeAndShowDailyTask();
        void JudgeAndShowMega();
        engine::Task<> BadgeAni(engine::CancellationToken token);
        engine::Task<> LevelButtonSteps(engine::CancellationToken token);
        engine::Task<> PlayDailySteps(engine::CancellationToken token);
        void PlayCoinAnimation(int coinCount);
        void CoinFlightEnded(int target);
        // The screen's counter set to the coins held, after a window over it paid some.
        void RefreshCoin();
        // The play and coming-soon buttons.
        void SetPlayInteractable(bool value);
        bool WordBrainActive() const;
        bool DailyTaskActive() const;

        static std::deque<int> _titleQ;
        float _playY = -123.0f;
        std::vector<engine::RectTransform*> _glowEffects;
        std::vector<engine::Tween> _glowFlyTweens;
        std::vector<engine::Tween> _tweens;  // killed at close
        bool _isAgain = false;
        bool _isMegaTest = false;
        bool _isNextLevel = false;
        bool _hasCoinAni = false;
        bool _levelButtonsShown = false;
        bool _coinAnimationParented = false;
        UICoinComponent* _coinComponent = nullptr;
        // Cancelled at close: the view is destroyed with the window, so no
        // step of the sequence or the chain may run on after it.
        engine::CancellationTokenSource _source;
    };

private:
    float _clickDelay = 1.0f;
    std::optional<engine::Tween> _updateBtnClickCo;
    std::vector<std::pair<engine::GameObject*, engine::Button*>> _iconButtons;

protected:
    void OnDestroy() override;
};

using UISettle = UISettleView::UISettle;
