#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class Animator;
class RectTransform;
class Text;
}

// The found-word counter: a badge under the prompt area's top edge that
// pops up with the count of answer words found, holds and goes; at a won
// level's end its marks fly one by one into the settle view's bag.
class UIAnswerWordFoundView : public UI::UIView {
public:
    engine::Text* ScoreText = nullptr;
    engine::RectTransform* HintTrans = nullptr;
    engine::RectTransform* HintEffect = nullptr;

    static constexpr const char* AppearAnimationName = "UIAnswerWordFound_appear";
    static constexpr const char* DisapperAnimationName = "UIAnswerWordFound_disappear";

    void OnBind() override;
    void OnUnbind() override;
    void InitHintInfo(engine::Vector2 screenPosition, int score);
    void RefreshNewScore(int score, bool isLast);
    void PlaySequenceAnimation(bool isLast);
    void PlayDismissAnimation();
    void ShowOrCloseTP(bool isShow);
    void PlayHintFlyAnimation(int count, engine::Vector2 startPosition, engine::Vector2 endPosition, std::function<void()> startCallback,
                              std::function<void()> endCallback);
    // The two top corners of the trapezoid of the profile's height standing
    // on the segment; the first lies on the start's side.
    static std::pair<engine::Vector2, engine::Vector2> CalculateControlPoint(engine::Vector2 startPoint, engine::Vector2 endPoint);

    int AnimState() const { return _animState; }
    float AppearDuration() const { return _appearDuration; }
    float DisappearDuration() const { return _disappearDuration; }
    std::size_t FlyingMarks() const { return _hintEffects.size(); }

private:
    void GenerateHintEffects(engine::Vector2 startPosition, int count);
    engine::Sequence FlyHintToTargetPosition(engine::RectTransform* hintTrans, engine::Vector2 startPosition, engine::Vector2 endPosition,
                                             int index, int count);
    void KillScoreSequence();
    void HideWindow();

    engine::Animator* _animation = nullptr;
    float _appearDuration = 0.0f;
    float _disappearDuration = 0.0f;
    int _animState = -1;
    float _curAnimStateDuration = 0.0f;
    std::optional<engine::Sequence> _scoreSequence;
    int _currentScore = 0;
    std::function<void()> _startCallback;
    std::function<void()> _endCallback;
    std::vector<engine::Sequence> _flySequences;
    std::vector<engine::RectTransform*> _hintEffects;

public:
    class UIAnswerWordFound : public UI::UIViewWindow<UIAnswerWordFoundView> {
    public:
        void InitHintInfo(engine::Vector2 screenPosition, int score);
        void SetNewScore(int score, bool isLast);
        void RefreshNewScore(bool isLast);
        void SetTopMost();
        void ShowOrCloseTP(bool isShow);
        void PlayHintFlyAnimation(engine::Vector2 endScreenPosition, std::function<void()> startCallback, std::function<void()> endCallback);
        int NewScore() const { return _newScore; }

    protected:
        void OnViewBound() override;

    private:
        int _newScore = -1;
        int _initScore = 0;
        engine::Vector2 _screenPosition{0, 0};
    };
};

using UIAnswerWordFound = UIAnswerWordFoundView::UIAnswerWordFound;
