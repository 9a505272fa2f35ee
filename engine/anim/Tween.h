#pragma once
#include <functional>
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/tasks/Task.h"

namespace engine {

namespace detail {
class TweenCore;
}

// A handle on a running value tween or sequence (see Tweens for making
// them). Copies share one tween; an empty handle stands for "no tween".
// Main thread only.
//
// Life: a tween plays as soon as it is made and moves at the next pass of
// the tween runner (once a frame, in the update phase; one made during that
// pass first moves in the next frame). It runs its delay, then its loops,
// and, unless SetAutoKill(false), is killed when it completes. A killed
// tween stays readable through its handles (IsActive false) and does
// nothing more.
//
// Callbacks, one of each kind (setting one replaces the last):
//   OnStart         the first time it runs after its delay (again after a
//                   rewind or restart)
//   OnPlay          when it starts running after its delay, and when a
//                   paused tween is played again
//   OnUpdate        after every change of its values
//   OnStepComplete  at the end of every loop
//   OnComplete      when the last loop ends (after that loop's OnStepComplete)
//   OnKill          when it is killed, by hand or automatically
// An exception thrown by a callback is logged and the tween goes on; one
// thrown by a getter or setter is logged and kills the tween.
//
// Inside a sequence a tween is driven by its sequence: its own controls
// (Play, Pause, Kill ...) are ignored with a warning, its OnPlay never
// fires, and its delay, loops and ease must be set before it is added.
class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit operator bool() const { return core_ != nullptr; }
    bool operator==(const Tween& other) const { return core_ == other.core_; }

    // Settings; each fails with std::logic_error on an empty handle.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Overshoot for the Back kinds; amplitude and period for the Elastic ones.
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    // The curve over its own key time span stands for the tween's 0..1.
    Tween& SetEase(AnimationCurve curve);
    // -1 loops for ever (and then cannot join a sequence); values below 1
    // otherwise play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Advance by the unscaled frame time instead of the scaled one.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetAutoKill(bool autoKill = true);
    // Any pointer; Tweens::Kill(target) finds top-level tweens by it.
    Tween& SetTarget(const void* target);
    // The end value counts from the start value (value tweens only).
    Tween& SetRelative(bool relative = true);
    // Runs from the end value to the current one, which is written at once;
    // with `relative` the start is the current value plus the end value.
    // Value tweens only, before they start.
    Tween& From(bool relative = false);

    Tween& OnStart(Callback callback);
    Tween& OnPlay(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);

    // Controls; nothing on an empty handle or a killed tween.
    void Play();
    void Pause();
    // Back to the start values and paused; the delay runs again if included.
    void Rewind(bool includeDelay = true);
    // Rewind, then play.
    void Restart(bool includeDelay = true);
    // To the end at once, with every callback due on the way. A tween that
    // loops for ever has no end: nothing happens.
    void Complete();
    // To `elapsed` seconds past the delay (loops included) and paused, or
    // playing with `andPlay`. Moving forward fires callbacks on the way.
    void Goto(float elapsed, bool andPlay = false);
    // With `complete`, Complete() first (so OnComplete fires), then kill.
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds past the delay: all loops, or within the current one.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    const void* Target() const;

    // Completes with true when the tween completes (Kill(true) included),
    // with false when it is killed first. Never fails. Continuations run
    // where the tween completes: in the update phase, or inside the call
    // that completed or killed it. An empty handle gives false at once.
    Task<bool> Completion() const;
    auto operator co_await() const { return Completion().operator co_await(); }

    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

protected:
    detail::TweenCore& Checked() const;
    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
