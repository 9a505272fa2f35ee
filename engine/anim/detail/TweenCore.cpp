/*
 * Runs the playhead of a tween: position_ counts from the start of the delay, elapsed_ from its
 * end across all loops. Advance, Complete and Goto go through MoveTimeline, which handles the
 * delay and the first run, then MoveElapsed, which walks the loops, calls Render and ends in
 * Finish. Each move takes a new generation, and after user code a move compares its own with the
 * current one and returns if it was overtaken. Stop ends the tween, and the last Busy to go then
 * releases the closures.
 */
#include "engine/anim/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/anim/detail/SequenceCore.h"
#include "engine/anim/detail/TweenRunner.h"
#include "engine/core/Debug.h"

namespace engine::detail {

namespace {
// A playhead this close to an end counts as there, so frame times that sum
// to a tween's length a hair short do not cost it a frame.
constexpr double kEpsilon = 1e-6;

bool ValidTime(double seconds) { return std::isfinite(seconds) && seconds >= 0.0; }
}  // namespace

// Must be called from inside a catch block, since that is where std::current_exception has
// something to return.
void LogUserException() { Debug::LogException(std::current_exception()); }

TweenCore::TweenCore(double duration, Ease ease) : duration_(duration), ease_(ease) {
    if (!ValidTime(duration)) throw std::invalid_argument("A tween's duration must be a finite number of seconds, 0 or more.");
}

void TweenCore::SetDelay(double seconds) {
    if (!ValidTime(seconds)) throw std::invalid_argument("A tween's delay must be a finite number of seconds, 0 or more.");
    // The parent computed its own length and the places of later items from this tween's length,
    // so it must not change afterwards.
    if (IsNested()) throw std::logic_error("Set a tween's timing before adding it to a sequence.");
    delay_ = seconds;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    if (IsNested()) throw std::logic_error("Set a tween's timing before adding it to a sequence.");
    // -1 loops for ever; anything else below 1 plays once.
    loops_ = loops == -1 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void TweenCore::SetEase(Ease ease, std::optional<std::pair<float, float>> params) {
    ease_ = ease;
    easeParams_ = params;
    // Fraction prefers a curve over an ease, so an old curve would hide the new setting.
    curve_.reset();
}

void TweenCore::SetEase(AnimationCurve curve) { curve_ = std::move(curve); }

void TweenCore::SetRelative(bool) { throw std::logic_error("SetRelative applies to value tweens only."); }

void TweenCore::MakeFrom(bool) { throw std::logic_error("From applies to value tweens only."); }

// A nested tween's own playing_ flag is not consulted; the outermost sequence decides.
bool TweenCore::IsPlaying() const {
    if (!active_ || complete_) return false;
    const TweenCore* root = this;
    while (root->parent_) root = root->parent_;
    return root->playing_ && !root->complete_;
}

// A zero-length tween counts as one loop even when set to loop for ever, so it can complete and is
// not endless.
int TweenCore::EffectiveLoops() const { return duration_ <= 0.0 ? 1 : loops_; }

double TweenCore::FullDuration() const {
    int loops = EffectiveLoops();
    return loops < 0 ? std::numeric_limits<double>::infinity() : duration_ * loops;
}

std::pair<long long, double> TweenCore::Split(double elapsed) const {
    if (duration_ <= 0.0) return {0, 0.0};
    int loops = EffectiveLoops();
    // The very end belongs to the last loop, not to a new one. With duration 2 and 3 loops,
    // elapsed 5 gives loop 2 at 1, and elapsed 6 gives loop 2 at 2.
    if (loops > 0 && elapsed >= FullDuration() - kEpsilon) return {loops - 1, duration_};
    auto loop = static_cast<long long>(std::floor((elapsed + kEpsilon) / duration_));
    // The epsilon can round up into a loop that has not quite begun: 1.9999995 with duration 2
    // gives loop 1 and a remainder just below 0, hence the clamp.
    return {loop, std::max(0.0, elapsed - static_cast<double>(loop) * duration_)};
}

double TweenCore::Elapsed(bool includeLoops) const {
    if (includeLoops) return elapsed_;
    return Split(elapsed_).second;
}

int TweenCore::CompletedLoops() const {
    // Split stops at the last loop's index, one short of the count, so a finished tween is
    // answered separately.
    if (complete_) return EffectiveLoops();
    return static_cast<int>(std::min<long long>(Split(elapsed_).first, std::numeric_limits<int>::max()));
}

float TweenCore::Fraction(long long loop, double pos) const {
    bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    double t = duration_ > 0.0 ? pos / duration_ : 1.0;
    // Reversed before easing, so the way back retraces the same curve: position 0.5 of 2 becomes
    // 0.75. A zero-length tween uses 1 and shows its end value.
    if (backwards) t = 1.0 - t;
    auto f = static_cast<float>(t);
    if (curve_) {
        // The curve's own time span stands for the tween's 0..1.
        const auto& keys = curve_->Keys();
        if (keys.empty()) return 0.0f;
        float from = keys.front().time, to = keys.back().time;
        return curve_->Evaluate(from + (to - from) * f);
    }
    if (easeParams_) return EvaluateEase(ease_, f, easeParams_->first, easeParams_->second);
    return EvaluateEase(ease_, f);
}

void TweenCore::Fire(const CallbackPtr& callback) {
    if (!callback) return;
    auto keep = callback;  // the slot may be replaced while it runs
    CallUser(*keep);
}

void TweenCore::Advance(double dt) {
    if (!active_ || !playing_ || complete_ || IsNested()) return;
    MoveTimeline(position_ + dt);
}

void TweenCore::MoveTimeline(double t) {
    Busy busy(*this);
    auto gen = ++generation_;
    double length = TimelineLength();
    // Snaps to the end as well as clamping: with delay 1 and duration 2, a time of 2.9999995 or of
    // 5 becomes 3.
    if (t >= length - kEpsilon) t = length;
    if (t < delay_ - kEpsilon) {
        // Before the tween proper: what it changed goes back to its start.
        position_ = std::max(t, 0.0);
        if (touched_ && elapsed_ > 0.0) MoveElapsed(0.0, false);
        // Matters when MoveElapsed was skipped, as for a completed zero-length tween whose
        // elapsed_ is 0. When it did run, it took a newer generation and cleared the flag itself.
        if (!Interrupted(gen)) complete_ = false;
        return;
    }
    position_ = t;
    if (!started_) {
        // Set before any user code, so a move made from a getter or OnStart does not start the
        // tween a second time.
        started_ = true;
        Startup();
        if (Interrupted(gen)) return;
        Fire(onStart);
        if (Interrupted(gen)) return;
    }
    if (!IsNested() && playing_ && playPending_) {
        playPending_ = false;
        Fire(onPlay);
        if (Interrupted(gen)) return;
    }
    // The first run must render even at elapsed 0, where MoveElapsed would otherwise see no change
    // and return; a zero-length tween would then not complete.
    bool force = !touched_;
    touched_ = true;
    MoveElapsed(std::max(0.0, t - delay_), force);
}

void TweenCore::MoveElapsed(double to, bool force) {
    Busy busy(*this);
    auto gen = ++generation_;
    double full = FullDuration();
    to = std::clamp(to, 0.0, full);
    if (!force && to == elapsed_) return;
    if (to < elapsed_) {
        // Going back: no loop or completion callbacks on the way.
        complete_ = false;
        auto [loop, pos] = Split(to);
        elapsed_ = to;
        Render(loop, pos, false);
        if (Interrupted(gen)) return;
        Fire(onUpdate);
        return;
    }
    auto [fromLoop, fromPos] = Split(elapsed_);
    (void)fromPos;
    auto [toLoop, toPos] = Split(to);
    // Plays out every loop that was crossed. From 0.5 to 2.2 with duration 1 it renders loop 0 at
    // its end, loop 1 at its end, then loop 2 at 0.2, with OnStepComplete after the first two and
    // one OnUpdate at the end.
    for (long long loop = fromLoop;; ++loop) {
        if (loop > fromLoop) {
            BeginLoop(loop);
            if (Interrupted(gen)) return;
        }
        bool last = loop >= toLoop;
        // Updated before Render so that user code asking for the elapsed time sees the position
        // being shown.
        elapsed_ = last ? to : static_cast<double>(loop + 1) * duration_;
        Render(loop, last ? toPos : duration_, true);
        if (Interrupted(gen)) return;
        if (last) break;
        Fire(onStepComplete);
        if (Interrupted(gen)) return;
    }
    Fire(onUpdate);
    if (Interrupted(gen)) return;
    if (to >= full && !complete_) Finish();
}

void TweenCore::Finish() {
    auto gen = generation_;
    // Set before the callbacks, so they see a finished tween and a move from within them does not
    // finish it twice.
    complete_ = true;
    Fire(onStepComplete);
    if (Interrupted(gen)) return;
    // Taken first: OnComplete may restart the tween and ask for a new one.
    auto completion = std::move(completion_);
    completion_.reset();
    Fire(onComplete);
    if (completion) CallUser([&] { completion->TrySetResult(true); });
    // A restart from OnComplete took a new generation, and returning here spares the tween from
    // the automatic kill.
    if (Interrupted(gen)) return;
    // A finished child stays alive because its sequence may loop or go back over it.
    if (!IsNested() && autoKill_) KillNow();
}

bool TweenCore::Controllable() const {
    if (!active_) return false;
    if (IsNested()) {
        Debug::LogWarning("A tween inside a sequence is controlled by its sequence; call ignored.");
        return false;
    }
    return true;
}

void TweenCore::Play() {
    if (!Controllable()) return;
    if (playing_) return;
    Busy busy(*this);
    playing_ = true;
    if (complete_) return;
    // Past the delay OnPlay fires now; before it, the flag leaves that to MoveTimeline.
    if (started_ && position_ >= delay_) {
        playPending_ = false;
        Fire(onPlay);
    } else {
        playPending_ = true;
    }
}

void TweenCore::Pause() {
    if (!Controllable()) return;
    playing_ = false;
}

void TweenCore::Rewind(bool includeDelay) {
    if (!Controllable()) return;
    Busy busy(*this);
    // Makes a move that is under way further up the stack stop when control returns to it.
    ++generation_;
    playing_ = false;
    if (touched_) {
        MoveElapsed(0.0, false);
        if (!active_) return;
    }
    elapsed_ = 0.0;
    complete_ = false;
    position_ = includeDelay ? 0.0 : delay_;
    playPending_ = true;
    // Comes after the values are back at their start, so the next run calls Startup and OnStart
    // anew.
    OnRewound();
}

void TweenCore::Restart(bool includeDelay) {
    if (!Controllable()) return;
    Busy busy(*this);
    Rewind(includeDelay);
    if (active_) playing_ = true;
}

void TweenCore::Complete() {
    if (!Controllable()) return;
    if (complete_ || IsEndless()) return;  // an endless tween has no end to go to
    // An ordinary move to the end, so skipped loops and their callbacks still run. MoveTimeline
    // does not ask for playing_, so a paused tween completes too.
    MoveTimeline(TimelineLength());
}

void TweenCore::Goto(double elapsed, bool andPlay) {
    if (!Controllable()) return;
    Busy busy(*this);
    // Paused before the move, so that MoveTimeline does not fire a pending OnPlay.
    if (!andPlay) playing_ = false;
    double t = std::clamp(std::isfinite(elapsed) ? elapsed : 0.0, 0.0, FullDuration());
    MoveTimeline(delay_ + t);
    if (andPlay && active_ && !complete_) Play();
}

void TweenCore::Kill(bool complete) {
    if (!Controllable()) return;
    Busy busy(*this);
    if (complete) {
        Complete();
        // Completing may already have killed the tween through auto-kill; with that off, KillNow
        // still has to do it.
        if (!active_) return;
    }
    KillNow();
}

void TweenCore::KillNow() { Stop(false); }

void TweenCore::Abandon() { Stop(true); }

void TweenCore::Stop(bool silently) {
    // Makes a second stop harmless, including a kill from within OnKill.
    if (!active_) return;
    Busy busy(*this);
    active_ = false;
    playing_ = false;
    ++generation_;
    // Children stop first, before this tween's own OnKill and its completion result.
    OnStopped(silently);
    auto completion = std::move(completion_);
    completion_.reset();
    if (silently) return;
    Fire(onKill);
    if (completion) CallUser([&] { completion->TrySetResult(complete_); });
    // A nested tween left the runner when its sequence adopted it.
    if (!IsNested()) TweenRunner::Instance().Remove(this);
}

Task<bool> TweenCore::Completion() {
    if (!active_ || complete_) return Task<bool>::FromResult(complete_);
    // Created on the first request and shared by later ones until Finish or Stop takes it.
    if (!completion_) completion_.emplace();
    return completion_->GetTask();
}

void TweenCore::ReleaseClosures() {
    // Also breaks the cycle of a callback that holds a shared pointer to its own tween, which
    // would otherwise keep both alive.
    onStart = onPlay = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

}  // namespace engine::detail
