#pragma once
#include <concepts>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenPath.h"
#include "engine/core/Math.h"

namespace engine {

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int> ||
                     std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

// Makes tweens and acts on all of them. Tweens run in the player's update
// phase on the scaled frame time (unscaled with SetUpdate(true)); the first
// tween made hooks the player, and a Player::Reset drops every tween (no
// callbacks) the next time the library is used, as it drops pending waits.
//
// Shortcuts for scene objects are one call each, for example:
//   Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, 0.3f).SetTarget(g);
class Tweens {
public:
    // From the value the getter gives when the tween first runs to
    // `endValue` over `duration` seconds, OutQuad unless eased otherwise.
    // The getter's type picks the kind (so an end value of 1 for a float
    // getter makes a float tween); an int tween rounds each step half to
    // even. A missing getter or setter, or a negative duration, fails with
    // std::invalid_argument.
    template <typename Getter, typename T = std::remove_cvref_t<std::invoke_result_t<Getter&>>>
        requires TweenValue<T>
    static Tween To(Getter getter, std::type_identity_t<std::function<void(T)>> setter,
                    std::type_identity_t<T> endValue, float duration) {
        return Make<T>(std::function<T()>(std::move(getter)), std::move(setter), endValue, duration);
    }

    // Only the alpha of a colour; the other channels are left as they are.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                         float duration);

    // Along a path from the value at the first run through `waypoints` (see
    // PathType for their layout), at constant speed along the sampled length.
    // Bad waypoints fail with std::invalid_argument here.
    static Tween PathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                           std::vector<Vector3> waypoints, float duration, PathType type, int resolution = 10,
                           bool closed = false);

    // A value of its own from `from` to `to`, handed to `onValue` each step.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

    // Calls `callback` after `delay` seconds, by default of unscaled time.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

    // Kills the top-level tweens with this target (tweens inside sequences
    // go with their sequence); `complete` completes them first. Returns how
    // many were killed.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Top-level tweens and sequences alive.
    static int ActiveCount();

private:
    template <TweenValue T>
    static Tween Make(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
};

}  // namespace engine
