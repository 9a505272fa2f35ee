// The prompt area's motion: coin and key flights, the key guide and the
// twister tip.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UITweens.h"
#include "game/ui/widgets/DTAnimation.h"
#include "game/data/config/EffectManager.h"
#include "game/ui/window/UIManager.h"
#include "game/puzzle/session/ILevelGuide.h"
#include "game/puzzle/prompter/UITwisterTipView.h"
#include "game/puzzle/prompter/CoinPromptWordRenderer.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/puzzle/prompter/TravelKeyPromptWordRenderer.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/services/ABTestManager.h"
#include "game/services/BiReport.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kPathResolution = 10;

// The target's world position as a local point of `parent`, through the UI camera.
Vector3 LocalPointOf(const engine::Transform* target, const engine::RectTransform* parent, const engine::Camera* camera) {
    // The point goes to the screen and back through the same camera, which gives a position
    // comparable with the LocalPosition of the parent's children. Depth is dropped, so a flight
    // ends at z 0.
    Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, target->Position());
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, camera, local);
    return {local.x, local.y, 0};
}

// Null when the transform has no parent. The animations check for this before they start a tween,
// since their paths are expressed in the parent's space.
engine::RectTransform* ParentRect(const engine::RectTransform* rt) {
    auto* parent = rt->Parent();
    return parent ? parent->GetGameObject()->GetRectTransform() : nullptr;
}

// Cubic Bezier through the shared waypoints (end, first control, second control), in local space.
engine::Tween LocalBezier(engine::RectTransform* rt, std::vector<Vector3> waypoints, float duration) {
    // The tween may still run when its object is gone, so both lambdas go through the Ref: reading
    // then gives a zero vector and writing does nothing.
    engine::Ref<engine::RectTransform> ref(rt);
    return engine::Tweens::PathTween(
               [ref] { return ref ? ref->LocalPosition() : Vector3{}; },
               [ref](Vector3 p) {
                   if (ref) ref->SetLocalPosition(p);
               },
               std::move(waypoints), duration, engine::PathType::CubicBezier, kPathResolution)
        .SetTarget(rt);
}

// Ids come from the one counter _nextTweenId, shared by coin and key flights, so an id matches at
// most one entry. An id no longer in the list is harmless.
void Forget(std::vector<std::pair<int, engine::Sequence>>& list, int id) {
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

// The prompter is still there and not going down.
bool Alive(const std::weak_ptr<bool>& alive) {
    auto a = alive.lock();
    return a && *a;
}

}  // namespace

std::pair<Vector2, Vector2> WordPrompterRenderer::CalculateControlPoint(Vector2 startPoint, Vector2 endPoint, float height,
                                                                        float lengthScale) {
    // The arch over the chord, with the chord's direction taken in the upper half.
    return DTAnimation::CalculateControlPoint(startPoint, endPoint, true, true, height, lengthScale);
}

// Sends the word's coins to the coin counter one after another, starting with the last in the
// list. Returns 0 without calling either callback when the word has no coin renderer, no coins, or
// there is no handler, counter or parent to fly in.
float WordPrompterRenderer::PlayCoinAnimation(const std::string& word, const std::function<void(int)>& startCallback,
                                              const std::function<void(int)>& finishCallback) {
    auto* renderer = dynamic_cast<CoinPromptWordRenderer*>(GetPromptWordRenderer(word));
    if (!renderer || renderer->GetCoins().empty() || !_handler) return 0;
    auto* counter = _handler->CoinTransform();
    const std::vector<engine::RectTransform*> coins = renderer->GetCoins();
    auto* last = coins.back();
    auto* parent = ParentRect(last);
    if (!counter || !parent) return 0;
    const auto& profile = EffectManager::Instance().Profile();
    const Vector3 T = LocalPointOf(counter, parent, _handler->UICamera());
    // The arch is worked out from the last coin alone and shared by all of them: each coin starts
    // where it stands but bends through the same control points to the same end.
    const Vector2 S = last->LocalPosition().XY();
    auto [c1, c2] = CalculateControlPoint(S, T.XY(), profile.Prompter_CoinFlyTrapezoidHeight,
                                          profile.Prompter_CoinFlyTrapezoidUpperLengthScale);
    const std::vector<Vector3> path{T, Vector3(c1), Vector3(c2)};
    const int n = static_cast<int>(coins.size());
    const float lastWidth = last->GetRect().width;
    // The width ratio makes a coin land at the counter's size, adjusted by the configured factor.
    // With a counter 60 wide, a coin 120 wide and a factor of 1, e is 0.5. A coin without width
    // uses a ratio of 1, which avoids dividing by zero.
    const float e = profile.Prompter_CoinFlyEndScale * (lastWidth > 0 ? counter->GetRect().width / lastWidth : 1.0f);
    std::weak_ptr<bool> alive = _alive;
    // Numbers count launches, not list positions. With three coins, index 2 is number 1 and leaves
    // at once, index 1 is number 2 after one delay, and index 0 is number 3 after two delays.
    for (int i = n - 1; i >= 0; --i) {
        auto* coin = coins[static_cast<std::size_t>(i)];
        const int number = n - i;
        const int id = ++_nextTweenId;
        auto sequence = engine::Sequence::Create();
        sequence.Append(LocalBezier(coin, path, profile.Prompter_CoinFlyDuration).SetEase(profile.Prompter_CoinFlySpeedCurve));
        sequence.Join(engine::UITweens::Scale(coin, {e, e, 1}, profile.Prompter_CoinFlyDuration).SetEase(profile.Prompter_CoinFlyScaleCurve));
        // The callback is prepended before the interval, so the interval ends up in front of it
        // and the callback fires when the coin leaves. In the opposite order every start callback
        // would fire at once.
        sequence.PrependCallback([startCallback, number] {
            if (startCallback) startCallback(number);
        });
        if (i != n - 1) sequence.PrependInterval(profile.Prompter_CoinFlyDelayedTime * static_cast<float>(n - 1 - i));
        sequence.SetAutoKill(true);
        // The finish callback runs even if the prompter is gone, so the caller's count stays
        // complete. The alive check follows it because the callback could itself bring the
        // prompter down; members and the renderer are touched only after that check.
        sequence.OnComplete([this, alive, finishCallback, number, renderer, coin, id] {
            if (finishCallback) finishCallback(number);
            if (!Alive(alive)) return;
            renderer->RemoveCoin(coin);
            ReleaseCoinEffect(coin);
            Forget(_coinTweens, id);
        });
        _coinTweens.emplace_back(id, sequence);
    }
    return profile.Prompter_CoinFlyDuration + profile.Prompter_CoinFlyDelayedTime;
}

// The single-object counterpart of PlayCoinAnimation, with no start callback and no delay, so the
// returned time is exactly the flight's duration. It returns 0, and never calls the callback, when
// there is no key to fly or nowhere to fly it.
float WordPrompterRenderer::PlayTravelKeyAnimation(const std::string& word, const std::function<void()>& callback) {
    auto* renderer = dynamic_cast<TravelKeyPromptWordRenderer*>(GetPromptWordRenderer(word));
    auto* key = renderer ? renderer->GetTravelKey() : nullptr;
    if (!key || !_handler) return 0;
    auto* counter = _handler->TravelKeyTransform();
    auto* parent = ParentRect(key);
    if (!counter || !parent) return 0;
    const auto& profile = EffectManager::Instance().Profile();
    const Vector3 T = LocalPointOf(counter, parent, _handler->UICamera());
    auto [c1, c2] = CalculateControlPoint(key->LocalPosition().XY(), T.XY(), profile.Prompter_TravelKeyTrapezoidHeight,
                                          profile.Prompter_TravelKeyTrapezoidUpperLengthScale);
    const float keyWidth = key->GetRect().width;
    // Sized as for the coins: the counter's width over the key's, times the configured factor,
    // with a ratio of 1 for a key without width.
    const float e = profile.Prompter_TravelKeyFlyEndScale * (keyWidth > 0 ? counter->GetRect().width / keyWidth : 1.0f);
    const int id = ++_nextTweenId;
    std::weak_ptr<bool> alive = _alive;
    auto sequence = engine::Sequence::Create();
    sequence.Append(LocalBezier(key, {T, Vector3(c1), Vector3(c2)}, profile.Prompter_TravelKeyFlyDuration)
                        .SetEase(profile.Prompter_TravelKeyFlySpeedCurve));
    sequence.Join(engine::UITweens::Scale(key, {e, e, 1}, profile.Prompter_TravelKeyFlyDuration).SetEase(profile.Prompter_TravelKeyFlyScaleCurve));
    sequence.SetAutoKill(true);
    // As with the coins, the caller hears first and the prompter's own state is touched only if it
    // is still alive afterwards. The key leaves its renderer before it is released, so the
    // renderer no longer holds it by then.
    sequence.OnComplete([this, alive, callback, renderer, key, id] {
        if (callback) callback();
        if (!Alive(alive)) return;
        renderer->RemoveTravelKey();
        ReleaseTravelKeyEffect(key);
        Forget(_travelKeyTweens, id);
    });
    _travelKeyTweens.emplace_back(id, sequence);
    return profile.Prompter_TravelKeyFlyDuration;
}

void WordPrompterRenderer::PlayPromptTravelKeyShowAnimation() {
    for (auto& [word, renderer] : _promptWordRenderers) {
        if (auto* key = dynamic_cast<TravelKeyPromptWordRenderer*>(renderer)) key->PlayTravelKeyShowAnimation();
    }
}

namespace {

// The guide uses only the first travel key word, however many the level has. Null when there are
// none or that word's renderer holds no key.
engine::RectTransform* GuideKey(const WordPrompterRenderer& prompter, const std::vector<std::string>& travelKeyWords) {
    if (travelKeyWords.empty()) return nullptr;
    auto* renderer = dynamic_cast<TravelKeyPromptWordRenderer*>(prompter.GetPromptWordRenderer(travelKeyWords.front()));
    return renderer ? renderer->GetTravelKey() : nullptr;
}

}  // namespace

// Hides the key by scaling it to nothing, so it doesn't show in its slot before the guide starts.
// PlayTravelKeyGuideAnimation must follow, since its first step grows the key from this scale.
void WordPrompterRenderer::PlayTravelKeyGuideAniBefore() {
    if (auto* key = GuideKey(*this, _travelKeyWords)) key->SetLocalScale({0, 0, 0});
}

// Shows the key at GuideKeyWorldPos, then flies it back to its own slot beside the word.
void WordPrompterRenderer::PlayTravelKeyGuideAnimation() {
    auto* key = GuideKey(*this, _travelKeyWords);
    auto* parent = key ? ParentRect(key) : nullptr;
    if (!key || !parent) return;
    const auto& profile = EffectManager::Instance().Profile();
    // While the guide runs, the key's canvas sorts by its own order instead of its parent's. It is
    // held through a Ref because the completion callback switches this off again and the key may
    // be gone by then.
    engine::Ref<engine::Canvas> canvas(key->GetGameObject()->GetComponent<engine::Canvas>());
    if (canvas) canvas->SetOverrideSorting(true);
    if (auto* image = key->GetGameObject()->GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 1});
    // The slot has to be read before the key is moved to the guide position below, because it is
    // where the flight lands.
    const Vector2 P = key->LocalPosition().XY();
    auto* camera = _handler ? _handler->UICamera() : nullptr;
    Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, GuideKeyWorldPos);
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, camera, local);
    key->SetLocalPosition({local.x, local.y, 0});

    const float start = profile.Prompter_TravelKeyGuideStartScale;
    auto sequence = engine::Sequence::Create();
    // Three steps in a row: grow in place, move while scaling to 0.6, then spring to full size in
    // half a second. Join ties the 0.6 scaling to the move appended just before it. With a scale
    // time of 0.3 and a guide time of 0.7, the whole takes 1.5 seconds.
    sequence.Append(engine::UITweens::Scale(key, {start, start, start}, profile.Prompter_TravelKeyGuideScaleTime)
                        .SetEase(profile.Prompter_TravelKeyGuideScaleCurve));
    sequence.Append(DTAnimation::DOPathForCubicBezierFromAngle(key, P, profile.Prompter_TravelKeyGuideTime,
                                                               profile.Prompter_TravelKeyGuideAngle, false, engine::PathType::CatmullRom)
                        .SetEase(profile.Prompter_TravelKeyGuideMoveCurve));
    sequence.Join(engine::UITweens::Scale(key, {0.6f, 0.6f, 0.6f}, profile.Prompter_TravelKeyGuideTime).SetEase(engine::Ease::InCirc));
    sequence.Append(engine::UITweens::Scale(key, {1, 1, 1}, 0.5f).SetEase(engine::Ease::OutElastic));
    sequence.SetAutoKill(true);
    const int id = ++_nextTweenId;
    std::weak_ptr<bool> alive = _alive;
    // Restoring the sorting depends only on the canvas, so it happens even when the prompter is
    // gone; the tween list belongs to the prompter and needs the alive check.
    sequence.OnComplete([this, alive, canvas, id] {
        if (canvas) canvas->SetOverrideSorting(false);
        if (Alive(alive)) Forget(_travelKeyTweens, id);
    });
    // Kept with the key flights, so that a new level stops it with them.
    _travelKeyTweens.emplace_back(id, sequence);
}

// Twister tip.

void WordPrompterRenderer::SetTwister() {
    // No level manager counts as classic. The result gates the failure count, the idle timer and
    // the tip itself, so it must be set again when the word map or level mode changes.
    auto* level = LevelManager::Instance();
    const bool classic = level == nullptr || level->LevelMode() == LevelMode::Classic;
    IsTestOpen = _wordMap && classic && _wordMap->IsTwisterType() && ABTestManager::Instance().IsTwisterPlus();
}

void WordPrompterRenderer::FailAdd() {
    if (!IsTestOpen || LevelGuide().IsGuiding()) return;
    // With a threshold of 3, the first two failures stop here and the third shows the tip.
    // Failures during a tutorial don't count.
    if (++_failCount < TwisterTipFailCount) return;
    BiReport::Instance().ReportTwisterTipShow(1);
    ShowTwisterTip();
    _failCount = 0;
    // Restarting the idle clock too keeps Update from showing a second tip right after this one.
    _lastHandleTime = Now();
}

void WordPrompterRenderer::Update() {
    if (!IsTestOpen || LevelGuide().IsGuiding()) return;
    if (Now() - _lastHandleTime < TwisterTipIdleSeconds) return;
    // The report tells the triggers apart: 2 for idle time, 1 for repeated failures.
    BiReport::Instance().ReportTwisterTipShow(2);
    ShowTwisterTip();
    _failCount = 0;
    _lastHandleTime = Now();
}

void WordPrompterRenderer::ShowTwisterTip() {
    if (!IsTestOpen) return;
    // Starting at time 0 plays the clip from its beginning, even if an earlier tip is still
    // showing.
    if (auto* ani = Ani.Get()) ani->Play("eff_ani_prompter_tip", 0, 0.0f);
}

// Restarts the idle wait but keeps the failures counted so far; ResetFaileAndTime clears both,
// whether or not the tip is enabled.
void WordPrompterRenderer::ResetTime() {
    if (IsTestOpen) _lastHandleTime = Now();
}

void WordPrompterRenderer::ResetFaileAndTime() {
    _failCount = 0;
    _lastHandleTime = Now();
}

// Depends on the test group alone, not on IsTestOpen, so the guide can open on a level where the
// automatic tip is off. The click is reported even if no window opens.
void WordPrompterRenderer::ShowTwisterGuide() {
    if (!ABTestManager::Instance().IsTwisterPlus()) return;
    if (IsTestOpen) _lastHandleTime = Now();
    if (auto* ui = UI::UIManager::Instance()) {
        if (auto tip = ui->OpenWindow<UITwisterTip>()) {
            if (_wordMap) tip->SetData(_wordMap->SearchType);
            if (auto* title = TitleText.Get()) tip->Title = engine::Ref<engine::RectTransform>(title->GetRectTransform());
        }
    }
    BiReport::Instance().ReportTwisterGuideClick();
}
