/*
 * Builds coin flights from pooled copies of a template. Get places a coin and starts a sequence of
 * an optional delay, a sound and a curved, scaling flight; on arrival the sequence calls back and
 * returns the coin through Release. Release can also be called earlier and then ends the flight.
 * The pool and the flights hold this object's address, so it must stay in place and outlive them.
 */
#include "game/ui/effects/AnimatedCoinPool.h"

#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/scene/Scene.h"
#include "game/ui/audio/AudioManager.h"
#include "game/data/config/EffectManager.h"

AnimatedCoinPool::AnimatedCoinPool(engine::RectTransform* root, engine::RectTransform* coinTemplate)
    : _root(root), _template(coinTemplate), _pool([this] { return Create(); }, {}, {}, {}, true, 10, 10000) {}

AnimatedCoinPtr AnimatedCoinPool::Create() {
    auto coin = std::make_shared<AnimatedCoin>();
    // Without a template or root the coin has no transform. Get then returns it with no flight, so
    // no arrival callback runs and nothing releases it automatically.
    if (_template && _root) {
        auto* copy = engine::Scene::Instance().Instantiate(_template->GetGameObject(), _root.Get());
        coin->CoinTrans = copy->GetRectTransform();
    }
    return coin;
}

// The control points are the upper corners of a trapezoid standing on the line from start to end.
// From (0,0) to (100,0) with height 30 and scale 0.2, the upper side is 20, half is 40 and r is
// 50, which gives (40,-30) and (60,-30). Flying to (-100,0) instead gives (-40,30) and (-60,30),
// on the other side of the line.
void AnimatedCoinPool::ArchControlPoints(engine::Vector2 start, engine::Vector2 end, float height, float upperLengthScale,
                                         engine::Vector2& c1, engine::Vector2& c2) {
    float dx = end.x - start.x;
    float dy = end.y - start.y;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) {  // no direction to arch across
        c1 = c2 = start;
        return;
    }
    // The sign of dy plays no part: a flight downwards arches as its mirror
    // image in the horizontal would.
    float theta = std::acos(std::clamp(dx / length, -1.0f, 1.0f));
    float upper = length * upperLengthScale;
    float half = (length - upper) / 2;
    float r = std::sqrt(height * height + half * half);
    // The clamp keeps a quotient that rounding pushed past 1 from turning the angle into NaN.
    float phi = std::acos(std::clamp(half / r, -1.0f, 1.0f));
    c1 = {start.x + r * std::cos(theta - phi), start.y + r * std::sin(theta - phi)};
    c2 = {c1.x + upper * std::cos(theta), c1.y + upper * std::sin(theta)};
}

AnimatedCoinPtr AnimatedCoinPool::Get(ArrivalCallback animationCallback, engine::Vector2 startPosition,
                                      engine::Vector2 startSize, engine::Vector2 endPosition, engine::Vector2 endSize,
                                      float delay) {
    AnimatedCoinPtr coin = _pool.Get();
    engine::Ref<engine::RectTransform> trans = coin->CoinTrans;
    if (!trans) return coin;
    // A reused coin still has the position and scale of its last flight, so all of them are set
    // anew.
    trans->SetLocalPosition({startPosition.x, startPosition.y, 0});
    trans->SetSizeDelta(startSize);
    trans->SetLocalScale({1, 1, 1});
    trans->SetLocalEulerAngles({0, 0, 0});

    const auto& profile = EffectManager::Instance().Profile();
    engine::Vector2 c1, c2;
    ArchControlPoints(startPosition, endPosition, profile.CoinReward_TrapezoidHeight,
                      profile.CoinReward_TrapezoidTrapezoidUpperLengthScale, c1, c2);

    auto path = engine::Tweens::PathTween(
        [trans] { return trans ? trans->LocalPosition() : engine::Vector3{}; },
        [trans](engine::Vector3 p) {
            if (trans) trans->SetLocalPosition(p);
        },
        {{endPosition.x, endPosition.y, 0}, {c1.x, c1.y, 0}, {c2.x, c2.y, 0}}, profile.CoinReward_FlyDuration,
        engine::PathType::CubicBezier, 10);
    path.SetEase(profile.CoinReward_FlySpeedCurve);
    // One factor for both axes, from the widths.
    float factor = startSize.x != 0 ? endSize.x / startSize.x : 1.0f;
    // Widths of 80 and 40 give a factor of 0.5, which halves the height too whatever endSize.y
    // says; a zero start width keeps the scale at 1.
    auto scale = engine::Tweens::To(
        [trans] { return trans ? trans->LocalScale() : engine::Vector3{1, 1, 1}; },
        [trans](engine::Vector3 s) {
            if (trans) trans->SetLocalScale(s);
        },
        engine::Vector3{factor, factor, 1}, profile.CoinReward_FlyDuration);
    scale.SetEase(profile.CoinReward_FlyScaleCurve);

    auto sequence = engine::Sequence::Create();
    sequence.Join(path).Join(scale);
    sequence.PrependCallback([trans] {
        AudioManager::Instance().PlaySound("se_coins_get", false);
        if (trans) trans->GetGameObject()->SetActive(true);
    });
    // Prepended last, so it runs first: the wait, then the sound and the showing, then the flight.
    if (delay > 0) sequence.PrependInterval(delay);
    // The coin holds the sequence, so a shared pointer in the callback would form a cycle that
    // keeps both alive.
    std::weak_ptr<AnimatedCoin> weak = coin;
    sequence.OnComplete([this, weak, animationCallback = std::move(animationCallback)] {
        auto arrived = weak.lock();
        if (!arrived) return;
        if (animationCallback) animationCallback(arrived);
        Release(arrived);
    });
    coin->Tween = sequence;
    return coin;
}

void AnimatedCoinPool::Release(const AnimatedCoinPtr& coin) {
    if (!coin) return;
    // A coin released in flight must stop first, or the old tween would go on moving it after its
    // reuse.
    if (coin->Tween && coin->Tween.IsActive() && !coin->Tween.IsComplete()) coin->Tween.Kill(false);
    if (coin->CoinTrans) coin->CoinTrans->GetGameObject()->SetActive(false);
    _pool.Release(coin);
}

void AnimatedCoinPool::Release(const std::vector<AnimatedCoinPtr>* coins) {
    if (!coins) return;
    // Works on a copy, so changes to the caller's list during the releases do not disturb the
    // loop.
    auto copy = *coins;
    for (const auto& coin : copy) Release(coin);
}
