#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/scene/RectTransform.h"
#include "game/ui/effects/AnimatedCoinPool.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The coin flight: a stream of coin images from the place of a reward to a
// coin counter, one every fly interval.
class UICoinEffectView : public UI::UIView {
public:
    engine::RectTransform* CoinTemplate = nullptr;

    void OnBind() override;
    // Screen positions in pixels, sizes in canvas units. `callback` gets the
    // number of coins arrived so far, at each arrival.
    void PlayCoinFlyAnimation(engine::Vector2 startScreenPosition, engine::Vector2 startSize,
                              engine::Vector2 endScreenPosition, engine::Vector2 endSize, int count,
                              std::function<void(int)> callback);
    void ReleaseAnimatedCoins();

    AnimatedCoinPool* Pool() const { return _animatedCoinPool.get(); }
    const std::vector<AnimatedCoinPtr>& AnimatedCoins() const { return _animatedCoins; }

    class UICoinEffect : public UI::UIViewWindow<UICoinEffectView> {
    public:
        void PlayCoinFlyAnimation(engine::Vector2 startPosition, engine::Vector2 startSize, engine::Vector2 endPosition,
                                  engine::Vector2 endSize, int coinNumber, std::function<void()> completeCallback,
                                  std::function<void(int)> stepCallback);
        // How many coins fly for a reward: the profile's duration over its
        // interval, whatever the amount.
        static int GetCoinCount(int coinNumber);
        void Reset();

    protected:
        void OnViewBound() override;
        void OnClose() override;

    private:
        void Launch();

        engine::Vector2 _startPosition;
        engine::Vector2 _startSize;
        engine::Vector2 _endPosition;
        engine::Vector2 _endSize;
        int _count = 0;
        int _coinNumber = 0;
        engine::Sequence _completeTween;
        std::function<void(int)> _stepCallback;
        std::function<void()> _completeCallback;
    };

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<AnimatedCoinPool> _animatedCoinPool;
    std::vector<AnimatedCoinPtr> _animatedCoins;
};

using UICoinEffect = UICoinEffectView::UICoinEffect;
