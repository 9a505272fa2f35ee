#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

class UICoinComponent;
class WinStreakTitle;

// The first win of a day lights the streak: the week row, the count, the
// next big win and a reward box, then back to the level's end.
class UIWinningStreakView : public UI::UIView {
public:
    engine::GameObject* GuideTxtObj = nullptr;
    engine::Text* OldWSCount = nullptr;
    engine::Text* NewWSCount = nullptr;
    engine::Color LockColor = engine::Color(233 / 255.0f, 157 / 255.0f, 48 / 255.0f, 1);
    engine::Color UnLockColor = engine::Color(246 / 255.0f, 72 / 255.0f, 7 / 255.0f, 1);
    std::vector<WinStreakTitle*> WinStreakTitles;
    engine::Slider* Slider = nullptr;
    engine::GameObject* BigBoxShadow = nullptr;
    engine::GameObject* NormalObj = nullptr;
    engine::GameObject* BigObj = nullptr;
    engine::Text* NextWSCount = nullptr;
    engine::Text* TipTxt = nullptr;
    engine::Text* RewardTxt = nullptr;
    engine::Text* RewardBigTxt = nullptr;
    engine::Text* RewardHintTxt = nullptr;
    engine::Text* ContinueBtnTxt = nullptr;
    engine::RectTransform* RewardHingTagetPos = nullptr;
    engine::RectTransform* RewardHintRct = nullptr;
    engine::RectTransform* RewardStartRct = nullptr;
    engine::RectTransform* RewardBigStartRct = nullptr;
    engine::GameObject* CoinObj = nullptr;
    engine::Animator* Ani = nullptr;
    engine::Animator* FireAni = nullptr;
    float SliderValueTime = 0.75f;
    float SliderValueTimeBig = 0.5f;
    engine::AnimationCurve SliderValueCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float GouScaleDelay = 0.5f;
    float GouScaleTime = 0.75f;
    engine::AnimationCurve GouScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float GouScaleDurtion = 0.5f;
    float HintDelay = 1.0f;
    float HintScale = 0.5f;
    float HintMoveTime = 0.5f;

    void OnButtonClick(const std::string& buttonName) override;
    // The continue action.
    void Close();

    // Appends to `sequence`: the bar fills to `endValue` and the day is marked.
    void ShowProgress(engine::Sequence& sequence, WinStreakTitle* item, float endValue, bool isBig);
    // The hint's flight into the hint button; `done` at its end.
    void ShowHintMoveAni(std::function<void()> done);
    void PlaySound(float delay, const std::string& sound);
    void PlayVibrate(float delay);
    // Stops every pending sound, haptic and flight of the view.
    void KillAll();

    // The tip's string id for a streak count.
    static int TipId(int count);
    // The small-box amount for a draw of 0..99.
    static int CoinForDraw(int r);

    class UIWinningStreak : public UI::UIViewWindow<UIWinningStreakView> {
    public:
        static constexpr const char* CoinDisplayName = "CoinDisplayInWS";

        void ClickBox(const std::string& aniName);
        void ClickBigBox();
        void Continue();
        void CloseAni();
        void StartAnimation();
        // Flies the coins into the view's counter; without the counter the
        // success comes at once, so the closing never waits for nothing.
        void PlayCoinAnimation(int coinCount, engine::RectTransform* coinTrans, std::function<void()> success,
                               std::function<void(int)> step = {});
        static int GetRangeCoin();

        int WSCount() const { return _wsCount; }
        int CurrentIndex() const { return _currentIndex; }
        bool IsBigWin() const { return _isBigWin; }
        int CoinCount() const { return _coinCount; }
        bool IsGuide() const { return _isGuide; }
        bool CanClick() const { return _isCanClick; }
        bool CanBigClick() const { return _isCanBigClick; }

    protected:
        void OnShow() override;
        void OnVisible() override;
        void OnClose() override;

    private:
        void HandBack();

        int _wsCount = 0;
        engine::DateTime _currStart;
        engine::DateTime _currEnd;
        int _currentIndex = 0;
        bool _isBigWin = false;
        int _coinCount = 0;
        bool _isGuide = false;
        bool _isCanClick = false;
        bool _isCanBigClick = false;
        UICoinComponent* _uiCoinComponent = nullptr;
        bool _animationPlaying = false;
        bool _isContinue = false;
        bool _closing = false;
    };

protected:
    void OnDestroy() override;

private:
    void MarkDay(WinStreakTitle* item, bool grow);

    friend class UIWinningStreak;
    // Everything the view started and may have to stop: timed sounds and
    // haptics, the opening sequence, the hint's flight, the closing fade.
    std::vector<engine::Tween> _pending;
};


using UIWinningStreak = UIWinningStreakView::UIWinningStreak;
