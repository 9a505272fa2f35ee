/*
 * Runs a coin flight in two halves: the window stores a request and launches it once its view is
 * bound, and the view turns that launch into pooled coins with staggered delays. Arrivals travel
 * back as a running count, which the window scales to the reward amount for the step callback.
 * After the last arrival comes a short pause, then the completion callback, then the window hides.
 */
#include "game/ui/effects/UICoinEffectView.h"

#include <algorithm>

#include "engine/ui/RectTransformUtility.h"
#include "game/data/config/EffectManager.h"
#include "game/ui/window/UIManager.h"

namespace {

engine::Vector2 ToLocal(engine::RectTransform* root, engine::Vector2 screen) {
    engine::Vector2 local;
    auto* ui = UI::UIManager::Instance();
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, screen, ui ? ui->UICamera() : nullptr, local);
    return local;
}

}  // namespace

void UICoinEffectView::OnBind() {
    // The pool is built on the first bind and kept for later ones.
    if (!_animatedCoinPool) _animatedCoinPool = std::make_unique<AnimatedCoinPool>(ViewRoot(), CoinTemplate);
    _animatedCoins.clear();
}

void UICoinEffectView::PlayCoinFlyAnimation(engine::Vector2 startScreenPosition, engine::Vector2 startSize,
                                            engine::Vector2 endScreenPosition, engine::Vector2 endSize, int count,
                                            std::function<void(int)> callback) {
    engine::Vector2 start = ToLocal(ViewRoot(), startScreenPosition);
    engine::Vector2 end = ToLocal(ViewRoot(), endScreenPosition);
    if (count <= 0 || !_animatedCoinPool) return;
    const float interval = EffectManager::Instance().Profile().CoinReward_FlyInterval;
    auto arrived = [this, count, callback](const AnimatedCoinPtr& coin) {
        // The landed coin leaves the list before the count is taken, so it counts as arrived: with
        // 10 coins and 7 still listed, the callback gets 3.
        std::erase(_animatedCoins, coin);
        if (callback) callback(count - static_cast<int>(_animatedCoins.size()));
    };
    for (int i = 0; i < count; ++i) {
        _animatedCoins.push_back(
            _animatedCoinPool->Get(arrived, start, startSize, end, endSize, static_cast<float>(i) * interval));
    }
}

void UICoinEffectView::ReleaseAnimatedCoins() {
    if (_animatedCoinPool) _animatedCoinPool->Release(&_animatedCoins);
    _animatedCoins.clear();
}

void UICoinEffectView::OnDestroy() {
    // No flight may call into a pool that is gone.
    ReleaseAnimatedCoins();
    UI::UIView::OnDestroy();
}

int UICoinEffectView::UICoinEffect::GetCoinCount(int coinNumber) {
    (void)coinNumber;
    const auto& profile = EffectManager::Instance().Profile();
    // A zero interval would divide by zero; the 0 returned here makes Launch start no flight.
    // Otherwise the fraction is cut off: a duration of 1 with an interval of 0.3 gives 3 coins.
    if (profile.CoinReward_FlyInterval <= 0) return 0;
    return static_cast<int>(profile.CoinReward_FlyDuration / profile.CoinReward_FlyInterval);
}

void UICoinEffectView::UICoinEffect::PlayCoinFlyAnimation(engine::Vector2 startPosition, engine::Vector2 startSize,
                                                          engine::Vector2 endPosition, engine::Vector2 endSize,
                                                          int coinNumber, std::function<void()> completeCallback,
                                                          std::function<void(int)> stepCallback) {
    _startPosition = startPosition;
    _startSize = startSize;
    _endPosition = endPosition;
    _endSize = endSize;
    _count = GetCoinCount(coinNumber);
    _coinNumber = coinNumber;
    _completeCallback = std::move(completeCallback);
    _stepCallback = std::move(stepCallback);
    Launch();
}

void UICoinEffectView::UICoinEffect::OnViewBound() { Launch(); }

void UICoinEffectView::UICoinEffect::OnClose() { Reset(); }

void UICoinEffectView::UICoinEffect::Reset() {
    // Leaves _count alone, because Launch calls this first and still needs the pending request.
    if (!_isViewBound) return;
    if (_completeTween && _completeTween.IsActive() && !_completeTween.IsComplete()) _completeTween.Kill(false);
    _completeTween = {};
    if (auto* view = View()) view->ReleaseAnimatedCoins();
}

void UICoinEffectView::UICoinEffect::Launch() {
    Reset();
    // An unbound view leaves the request stored with its _count, and OnViewBound launches it
    // later.
    if (!_isViewBound || !View()) return;
    if (_count <= 0) return;
    const int sum = _count;
    std::weak_ptr<UI::UIWindow> weak = weak_from_this();
    View()->PlayCoinFlyAnimation(_startPosition, _startSize, _endPosition, _endSize, _count, [this, weak, sum](int k) {
        // The lambda holds a bare this, so the weak pointer has to be tested before any member is
        // touched.
        if (weak.expired()) return;
        if (k < sum) {
            if (_stepCallback) {
                // Rounded down: 1 of 4 coins for a reward of 50 shows 12.
                _stepCallback(static_cast<int>(static_cast<float>(k) / static_cast<float>(sum) * static_cast<float>(_coinNumber)));
            }
            return;
        }
        // The last coin reports the exact amount, free of rounding.
        if (_stepCallback) _stepCallback(_coinNumber);
        _completeTween = engine::Sequence::Create();
        _completeTween.AppendInterval(0.1f).OnComplete([this, weak] {
            if (weak.expired()) return;
            if (_completeCallback) _completeCallback();
            Hide();
        });
    });
    // Marks the request as used, so that another bind does not replay it.
    _count = -1;
}
