#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

// One flying coin: a copy of the coin template and its flight.
struct AnimatedCoin {
    engine::Ref<engine::RectTransform> CoinTrans;
    engine::Sequence Tween;
};

using AnimatedCoinPtr = std::shared_ptr<AnimatedCoin>;

// The coin images of a coin flight, reused from flight to flight.
class AnimatedCoinPool {
public:
    using ArrivalCallback = std::function<void(const AnimatedCoinPtr&)>;

    AnimatedCoinPool(engine::RectTransform* root, engine::RectTransform* coinTemplate);

    // A coin at `startPosition` (local to the root), inactive for `delay`
    // seconds, then shown with its sound and flown on an arch to
    // `endPosition`, scaling towards `endSize`; on arrival the callback, then
    // back to the pool.
    AnimatedCoinPtr Get(ArrivalCallback animationCallback, engine::Vector2 startPosition, engine::Vector2 startSize,
                        engine::Vector2 endPosition, engine::Vector2 endSize, float delay);
    void Release(const AnimatedCoinPtr& coin);
    void Release(const std::vector<AnimatedCoinPtr>* coins);

    int CountAll() const { return _pool.CountAll(); }
    int CountInactive() const { return _pool.CountInactive(); }

    // The two control points of the arch from `start` to `end`.
    static void ArchControlPoints(engine::Vector2 start, engine::Vector2 end, float height, float upperLengthScale,
                                  engine::Vector2& c1, engine::Vector2& c2);

private:
    AnimatedCoinPtr Create();

    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::RectTransform> _template;
    engine::ObjectPool<AnimatedCoinPtr> _pool;
};
