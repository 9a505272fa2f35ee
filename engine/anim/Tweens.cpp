/*
 * Builds tween cores from getters, setters, paths and delays and hands them back wrapped in Tween
 * handles. ToAlpha and Float wrap their arguments in closures and go through Make<float>,
 * PathTween creates a path core, and DelayedCall is a sequence that holds nothing but an interval.
 * The kill and count calls go straight to the one TweenRunner instance.
 */
#include "engine/anim/Tweens.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/anim/detail/ValueCore.h"

namespace engine {

template <TweenValue T>
Tween Tweens::Make(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    return Tween(detail::ValueCore<T>::Create(std::move(getter), std::move(setter), endValue, duration));
}

// Make is defined in this source file, so the To template in the header links against these
// instantiations. A type added to TweenValue needs a line here too, or its To calls fail to link.
template Tween Tweens::Make<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::Make<double>(std::function<double()>, std::function<void(double)>, double, float);
template Tween Tweens::Make<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tweens::Make<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::Make<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::Make<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                      float duration) {
    // Tested here because the closures passed on below are never empty themselves, so Make could
    // not notice that one of these is missing.
    if (!getter || !setter) throw std::invalid_argument("A tween needs a getter and a setter.");
    // The other channels are read back at every step, so a change made to
    // them meanwhile stays.
    return Make<float>([getter] { return getter().a; },
                       [getter, setter](float a) {
                           Color c = getter();
                           c.a = a;
                           setter(c);
                       },
                       endAlpha, duration);
}

Tween Tweens::PathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        std::vector<Vector3> waypoints, float duration, PathType type, int resolution, bool closed) {
    return Tween(detail::PathCore::Create(std::move(getter), std::move(setter), std::move(waypoints), duration, type,
                                          resolution, closed));
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Getter and setter share this float: the setter stores what the getter reads, and the
    // closures keep it alive after this call returns.
    auto value = std::make_shared<float>(from);
    return Make<float>([value] { return *value; },
                     [value, onValue = std::move(onValue)](float v) {
                         *value = v;
                         if (onValue) onValue(v);
                     },
                     to, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    if (!std::isfinite(delay) || delay < 0.0f) {
        throw std::invalid_argument("A delayed call's delay must be a finite number of seconds, 0 or more.");
    }
    // The interval alone gives the childless sequence its length, so reaching its end is what runs
    // the callback. With a delay of 0 that happens on the first move.
    auto s = Sequence::Create();
    s.AppendInterval(delay).OnComplete(std::move(callback)).SetUpdate(ignoreTimeScale);
    return s;
}

int Tweens::Kill(const void* target, bool complete) { return detail::TweenRunner::Instance().Kill(target, complete); }

int Tweens::KillAll(bool complete) { return detail::TweenRunner::Instance().KillAll(complete); }

int Tweens::ActiveCount() { return detail::TweenRunner::Instance().ActiveCount(); }

}  // namespace engine
