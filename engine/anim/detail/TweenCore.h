#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/tasks/Task.h"

namespace engine::detail {

class SequenceCore;

// The timeline of one tween or sequence: delay, then `loops` passes of the
// loop duration. Subclasses say what a position looks like (Render).
//
// Every move of the playhead takes a new generation; user code run inside
// a move (callbacks, getters, setters) may start a newer move, kill the
// tween or drop every handle to it, and the older move then stops where it
// is. Closures are released when the outermost operation returns.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    using Callback = std::function<void()>;
    using CallbackPtr = std::shared_ptr<const Callback>;

    static CallbackPtr MakeCallback(Callback callback) {
        return callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr;
    }

    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    void SetDelay(double seconds);
    void SetLoops(int loops, LoopType type);
    void SetEase(Ease ease, std::optional<std::pair<float, float>> params);
    void SetEase(AnimationCurve curve);
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void SetTarget(const void* target) { target_ = target; }
    virtual void SetRelative(bool relative);
    virtual void MakeFrom(bool relative);

    CallbackPtr onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool IsActive() const { return active_; }
    bool IsPlaying() const;
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return parent_ != nullptr; }
    bool HasStarted() const { return started_ || touched_; }
    bool IgnoresTimeScale() const { return ignoreTimeScale_; }
    const void* Target() const { return target_; }
    double Delay() const { return delay_; }
    int Loops() const { return loops_; }
    double LoopDuration() const { return duration_; }
    double FullDuration() const;  // all loops; infinite for endless loops
    double TimelineLength() const { return delay_ + FullDuration(); }
    double Elapsed(bool includeLoops) const;
    int CompletedLoops() const;
    bool IsEndless() const { return EffectiveLoops() < 0; }

    // Control of a top-level tween; ignored (with a warning) inside a sequence.
    void Advance(double dt);
    void Play();
    void Pause();
    void Rewind(bool includeDelay);
    void Restart(bool includeDelay);
    void Complete();
    void Goto(double elapsed, bool andPlay);
    void Kill(bool complete);
    // Completes with true when the tween completes, false when it is killed
    // before completing.
    Task<bool> Completion();

    // Drops the tween without running any callback (the player was reset).
    void Abandon();

protected:
    TweenCore(double duration, Ease ease);

    // Captures start values; called once, when the tween first runs.
    virtual void Startup() {}
    // Shows the tween at `pos` (0..loop duration) of loop `loop`. Callbacks
    // placed on the way may fire only when `fireCallbacks` is set.
    virtual void Render(long long loop, double pos, bool fireCallbacks) = 0;
    // A new loop begins (after the previous one's end was rendered).
    virtual void BeginLoop(long long) {}
    virtual void OnRewound() { started_ = false; }
    // Killed, or abandoned `silently` (no callbacks).
    virtual void OnStopped(bool /*silently*/) {}
    virtual void ReleaseClosures();

    // The eased fraction of `pos` in loop `loop`; yoyo loops run back.
    float Fraction(long long loop, double pos) const;
    int EffectiveLoops() const;

    // Runs user code; an exception is logged and reported as false.
    template <typename F>
    bool CallUser(F&& f);
    void Fire(const CallbackPtr& callback);
    bool Interrupted(unsigned long long generation) const { return generation != generation_ || !active_; }

    // Moves to `position` on the own timeline (delay included); how a
    // sequence drives its children.
    void MoveTimeline(double position);
    void KillNow();
    void Stop(bool silently);
    // A top-level tween that is alive; warns about a nested one.
    bool Controllable() const;

    friend class SequenceCore;
    friend class Busy;

    double duration_;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    std::optional<std::pair<float, float>> easeParams_;
    std::optional<AnimationCurve> curve_;
    bool ignoreTimeScale_ = false;
    bool autoKill_ = true;
    const void* target_ = nullptr;

    bool active_ = true;
    bool playing_ = true;
    bool playPending_ = true;  // OnPlay is due when the tween next runs
    bool started_ = false;     // OnStart fired (since creation or rewind)
    bool touched_ = false;     // values were written at least once
    bool complete_ = false;
    double position_ = 0;  // on the timeline, delay included
    double elapsed_ = 0;   // past the delay, all loops
    unsigned long long generation_ = 0;
    int busy_ = 0;
    SequenceCore* parent_ = nullptr;
    std::optional<TaskCompletionSource<bool>> completion_;

private:
    void MoveElapsed(double to, bool force);
    void Finish();
    std::pair<long long, double> Split(double elapsed) const;
};

// Holds a core alive and busy for the length of an operation.
class Busy {
public:
    explicit Busy(TweenCore& core) : keep_(core.shared_from_this()) { ++core.busy_; }
    ~Busy() {
        if (--keep_->busy_ == 0 && !keep_->active_) keep_->ReleaseClosures();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    std::shared_ptr<TweenCore> keep_;
};

void LogUserException();

template <typename F>
bool TweenCore::CallUser(F&& f) {
    Busy busy(*this);
    try {
        f();
        return true;
    } catch (...) {
        LogUserException();
        return false;
    }
}

}  // namespace engine::detail
