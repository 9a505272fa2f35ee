/*
 * Shows a score badge that pops up, holds and disappears, and sends cloned marks flying along
 * curves to a target. The window keeps the latest position and score and converts screen points to
 * the view root's local space; the view does the drawing and tweening. A new score kills the
 * running score sequence and carries on from _animState, so quick finds share one badge. Set a
 * positive score with SetNewScore before PlayHintFlyAnimation, because that stored score decides
 * how many marks fly.
 */
#include "game/screens/UIAnswerWordFoundView.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/data/config/EffectManager.h"
#include "game/ui/widgets/StateLength.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/window/UIManager.h"

namespace {

const EffectProfile& Profile() { return EffectManager::Instance().Profile(); }

engine::Camera* Camera() {
    auto* ui = UI::UIManager::Instance();
    return ui ? ui->UICamera() : nullptr;
}

}  // namespace

void UIAnswerWordFoundView::OnBind() {
    _animation = HintTrans ? HintTrans->GetGameObject()->GetComponent<engine::Animator>() : nullptr;
    // The score sequence and the delayed hide are timed by these lengths, not by the animator.
    // Without an animator both are zero.
    _appearDuration = _animation ? StateLength(*_animation, AppearAnimationName) : 0.0f;
    _disappearDuration = _animation ? StateLength(*_animation, DisapperAnimationName) : 0.0f;
    // HintEffect serves only as a template and a start position; the clones made from it are what
    // flies.
    if (HintEffect) HintEffect->GetGameObject()->SetActive(false);
    if (ScoreText) ScoreText->SetText("0");
}

void UIAnswerWordFoundView::OnUnbind() {
    // The callbacks of the score and flight sequences capture this, so the sequences must not
    // outlive the binding.
    KillScoreSequence();
    for (auto& s : _flySequences) {
        if (s.IsActive()) s.Kill(false);
    }
    _flySequences.clear();
}

void UIAnswerWordFoundView::KillScoreSequence() {
    // Pop-up, hold and disappearance sit in one sequence, so this stops them all. _animState keeps
    // its value, and PlaySequenceAnimation relies on that to carry on from the right phase.
    if (_scoreSequence && _scoreSequence->IsActive()) _scoreSequence->Kill(false);
    _scoreSequence.reset();
}

void UIAnswerWordFoundView::HideWindow() {
    if (auto* window = Window()) window->Hide();
}

void UIAnswerWordFoundView::InitHintInfo(engine::Vector2 screenPosition, int score) {
    if (ScoreText) ScoreText->SetText(std::to_string(score));
    if (!HintTrans || !ViewRoot()) return;
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRoot(), screenPosition, Camera(), local);
    auto position = HintTrans->LocalPosition();
    // Only the height follows the given point; x and z stay as laid out. A local y of 200 puts the
    // badge at 170.
    position.y = local.y - 30.0f;
    HintTrans->SetLocalPosition(position);
}

void UIAnswerWordFoundView::RefreshNewScore(int score, bool isLast) {
    // Must come first: the disappearance queued for the previous score would otherwise hide the
    // badge while the new score shows.
    KillScoreSequence();
    _currentScore = score;
    PlaySequenceAnimation(isLast);
}

// Continues from _animState: -1 is hidden, 0 appearing, 1 fully shown, 2 disappearing. A score
// arriving during the hold just changes the number and starts the hold again.
void UIAnswerWordFoundView::PlaySequenceAnimation(bool isLast) {
    auto sequence = engine::Sequence::Create();
    const float delay = Profile().TpFeedback_ScoreChangeDelay;
    auto showScore = [this] {
        if (ScoreText) ScoreText->SetText(std::to_string(_currentScore));
    };
    // Tracks the appear phase in _curAnimStateDuration, so that an interrupted run knows where to
    // resume. The number changes once the delay has passed: with a length of 0.5 and a delay of
    // 0.2, at the first step beyond 0.2. With a delay as long as the clip or longer, it changes on
    // completion.
    auto valueRun = [this, delay, showScore](float from) {
        return engine::Tweens::Float(from, _appearDuration, _appearDuration, [this, delay, showScore](float value) {
                   _curAnimStateDuration = value;
                   if (delay < _appearDuration && value > delay) showScore();
               })
            .SetEase(engine::Ease::Linear)
            .OnComplete([this, showScore] {
                showScore();
                _animState = 1;
            });
    };
    if (_animState == -1 || _animState == 2) {
        _animState = 0;
        if (_animation) _animation->Play(AppearAnimationName, -1, 0.0f);
        sequence.Append(valueRun(0.0f));
    } else if (_animState == 0) {
        // The appear clip is already playing, so only the value run is renewed; playing the clip
        // again would make the badge jump back.
        sequence.Append(valueRun(_curAnimStateDuration));
    } else {
        showScore();
    }
    // The last score queues no disappearance: the badge stays up for the flight, whose final mark
    // dismisses it.
    if (!isLast) {
        sequence.AppendInterval(Profile().TpFeedback_StayTime);
        sequence.AppendCallback([this] {
            _animState = 2;
            if (_animation) _animation->Play(DisapperAnimationName, -1, 0.0f);
        });
        // Waits out the disappear clip; hiding the window sooner would cut it off.
        sequence.AppendInterval(_disappearDuration);
        sequence.AppendCallback([this] {
            _animState = -1;
            HideWindow();
        });
    }
    sequence.SetAutoKill(true);
    _scoreSequence = sequence;
}

void UIAnswerWordFoundView::PlayDismissAnimation() {
    _animState = -1;
    if (_animation) _animation->Play(DisapperAnimationName, -1, 0.0f);
    auto* window = Window();
    if (!window || !window->IsVisible()) return;
    // The delayed call holds the window weakly, since the window may be destroyed before the clip
    // has ended.
    std::weak_ptr<UI::UIWindow> weak = window->weak_from_this();
    engine::Tweens::DelayedCall(_disappearDuration, [weak] {
        if (auto w = weak.lock()) w->Hide();
    }, false);
}

void UIAnswerWordFoundView::ShowOrCloseTP(bool isShow) {
    if (_animation) _animation->Play(isShow ? AppearAnimationName : DisapperAnimationName, -1, 0.0f);
}

void UIAnswerWordFoundView::PlayHintFlyAnimation(int count, engine::Vector2 startPosition, engine::Vector2 endPosition,
                                                 std::function<void()> startCallback, std::function<void()> endCallback) {
    // A score sequence still running could overwrite the countdown or hide the badge in
    // mid-flight.
    KillScoreSequence();
    _startCallback = std::move(startCallback);
    _endCallback = std::move(endCallback);
    _flySequences.clear();
    GenerateHintEffects(startPosition, count);
    // The second bound matters when there is no template, as GenerateHintEffects then leaves the
    // list empty.
    for (int i = 0; i < count && i < static_cast<int>(_hintEffects.size()); ++i) {
        _flySequences.push_back(FlyHintToTargetPosition(_hintEffects[static_cast<std::size_t>(i)], startPosition, endPosition, i, count));
    }
}

void UIAnswerWordFoundView::GenerateHintEffects(engine::Vector2 startPosition, int count) {
    // Landed marks are only deactivated, so the clones of the previous flight are destroyed here.
    for (auto* old : _hintEffects) {
        if (old) engine::Object::Destroy(old->GetGameObject());
    }
    _hintEffects.clear();
    if (!HintEffect) return;
    auto* root = ViewRoot() ? ViewRoot() : GetRectTransform();
    for (int i = 0; i < count; ++i) {
        auto* go = engine::Instantiate(HintEffect->GetGameObject(), root);
        // Each clone stays inactive until its own turn, or the waiting marks would all show at the
        // start point.
        go->SetActive(false);
        auto* rt = go->GetRectTransform();
        rt->SetLocalPosition({startPosition.x, startPosition.y, 0.0f});
        _hintEffects.push_back(rt);
    }
}

engine::Sequence UIAnswerWordFoundView::FlyHintToTargetPosition(engine::RectTransform* hintTrans, engine::Vector2 startPosition,
                                                                engine::Vector2 endPosition, int index, int count) {
    const auto& profile = Profile();
    auto sequence = engine::Sequence::Create();
    // Staggers the marks: with an interval of 0.1 they leave at 0, 0.1, 0.2 and so on.
    if (index > 0) sequence.AppendInterval(profile.TpFeedback_FlyInterval * static_cast<float>(index));
    sequence.AppendCallback([this, hintTrans, index, count] {
        AudioManager::Instance().PlaySound("se_normal_point");
        hintTrans->GetGameObject()->SetActive(true);
        // Counts down as the marks leave: with three marks the badge reads 2, 1, 0.
        if (ScoreText) ScoreText->SetText(std::to_string(count - index - 1));
    });
    const auto [first, second] = CalculateControlPoint(startPosition, endPosition);
    // The end point comes first, then the two control points; the start is not listed, as the
    // getter supplies the mark's own position.
    std::vector<engine::Vector3> waypoints = {{endPosition.x, endPosition.y, 0.0f}, {first.x, first.y, 0.0f}, {second.x, second.y, 0.0f}};
    sequence.Append(engine::Tweens::PathTween([hintTrans] { return hintTrans->LocalPosition(); },
                                              [hintTrans](engine::Vector3 p) { hintTrans->SetLocalPosition(p); }, waypoints,
                                              profile.TpFeedback_FlyDuration, engine::PathType::CubicBezier, 10)
                        .SetEase(profile.TpFeedback_FlySpeedCurve));
    sequence.SetAutoKill(true);
    sequence.OnComplete([this, hintTrans, index, count] {
        hintTrans->GetGameObject()->SetActive(false);
        // Runs at each mark's landing, despite its name.
        if (_startCallback) _startCallback();
        // All flights last equally long and leave in index order, so the highest index lands last
        // and closes the whole run.
        if (index == count - 1) {
            PlayDismissAnimation();
            if (_endCallback) _endCallback();
        }
    });
    return sequence;
}

std::pair<engine::Vector2, engine::Vector2> UIAnswerWordFoundView::CalculateControlPoint(engine::Vector2 startPoint, engine::Vector2 endPoint) {
    const auto& profile = Profile();
    const float h = profile.TpFeedback_TrapezoidHeight;
    const float k = profile.TpFeedback_TrapezoidTrapezoidUpperLengthScale;
    const engine::Vector2 d{startPoint.x - endPoint.x, startPoint.y - endPoint.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A segment without length has no direction to stand a trapezoid on, so its own points serve
    // as corners.
    if (length <= 0.0f) return {startPoint, endPoint};
    // The chord's angle with its sign: an arccos of d.x alone would mirror
    // the corners off the chord whenever the end lies above the start.
    const float a = std::atan2(d.y, d.x);
    // Worked example: start (100, 0), end (0, 0), height 40 and scale 0.4 give a top of 40, a half
    // of 30 and a side of 50. The angle's cosine is then -0.6 and its sine 0.8, so second is (30,
    // 40) and first, one top length further along the chord, is (70, 40).
    const float top = length * k;
    const float half = (length - top) / 2.0f;
    const float side = std::sqrt(h * h + half * half);
    const float theta = std::numbers::pi_v<float> - a - std::acos(half / side);
    const engine::Vector2 second{endPoint.x - std::cos(theta) * side, endPoint.y + std::sin(theta) * side};
    const engine::Vector2 first{second.x + top * std::cos(a), second.y + top * std::sin(a)};
    return {first, second};
}

// ---- the window

void UIAnswerWordFoundView::UIAnswerWordFound::InitHintInfo(engine::Vector2 screenPosition, int score) {
    // Stored as well as applied, so that a call made before the view exists takes effect in
    // OnViewBound.
    _screenPosition = screenPosition;
    _initScore = score;
    if (View()) View()->InitHintInfo(screenPosition, score);
}

void UIAnswerWordFoundView::UIAnswerWordFound::SetNewScore(int score, bool isLast) {
    _newScore = score;
    if (View()) RefreshNewScore(isLast);
}

void UIAnswerWordFoundView::UIAnswerWordFound::RefreshNewScore(bool isLast) {
    // Zero, or the initial -1, means there is no score to show.
    if (_newScore > 0 && View()) View()->RefreshNewScore(_newScore, isLast);
}

void UIAnswerWordFoundView::UIAnswerWordFound::SetTopMost() {
    if (auto* root = WindowRoot()) root->SetAsLastSibling();
}

void UIAnswerWordFoundView::UIAnswerWordFound::ShowOrCloseTP(bool isShow) {
    if (View()) View()->ShowOrCloseTP(isShow);
}

void UIAnswerWordFoundView::UIAnswerWordFound::PlayHintFlyAnimation(engine::Vector2 endScreenPosition, std::function<void()> startCallback,
                                                                    std::function<void()> endCallback) {
    auto* view = View();
    if (_newScore <= 0 || !view || !view->ViewRoot()) {
        // With nothing to fly, the end callback runs at once, so a caller waiting for it still
        // goes on.
        if (endCallback) endCallback();
        return;
    }
    auto* camera = Camera();
    engine::Vector2 end, start;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(view->ViewRoot(), endScreenPosition, camera, end);
    // Goes from world through screen to the root's local space, so that start and end share one
    // coordinate frame.
    const auto from = view->HintEffect ? engine::RectTransformUtility::WorldToScreenPoint(camera, view->HintEffect->Position())
                                       : engine::Vector2{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(view->ViewRoot(), from, camera, start);
    // The score is the number of marks: a score of 5 sends five.
    view->PlayHintFlyAnimation(_newScore, start, end, std::move(startCallback), std::move(endCallback));
}

void UIAnswerWordFoundView::UIAnswerWordFound::OnViewBound() {
    if (View()) View()->InitHintInfo(_screenPosition, _initScore);
}
