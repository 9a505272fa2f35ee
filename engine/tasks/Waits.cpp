/*
 * Turns waits on time, frame counts and predicates into tasks that the scheduler polls. The time
 * and frame waits fix their target at the moment of the call and capture it in a small condition.
 * Schedule hands that condition to TaskScheduler together with a completion source, whose task the
 * caller awaits.
 */
#include "engine/tasks/Waits.h"

#include <limits>
#include <memory>

#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {
namespace {

// Polls `ready` each frame until it holds, then completes the task. While
// it waits it asks the player for a frame in `dueIn()` seconds of real time
// (none given: the next frame), so an idle player wakes in time.
Task<> Schedule(std::function<bool()> ready, CancellationToken token, std::function<double()> dueIn = {}) {
    // A token cancelled beforehand gives a finished task and registers no poll at all.
    if (token.IsCancellationRequested()) return Task<>::FromCanceled();
    // Shared by the poll and the cancel callback, so it lives as long as either is held.
    auto tcs = std::make_shared<TaskCompletionSource<>>();
    auto cancel = [tcs] { tcs->TrySetCanceled(); };
    TaskScheduler::Instance().Add([tcs, ready = std::move(ready), token, dueIn = std::move(dueIn)]() -> bool {
        // Tested before the condition, so cancellation wins when both come true in the same frame.
        if (token.IsCancellationRequested()) {
            tcs->TrySetCanceled();
            return true;
        }
        bool done = false;
        try {
            done = ready();
        } catch (...) {
            // The exception goes to the awaiter instead of out into the scheduler, and the wait
            // counts as over.
            tcs->TrySetException(std::current_exception());
            return true;
        }
        if (done) {
            tcs->TrySetResult();
        } else {
            Player::Instance().RequestFrameIn(dueIn ? dueIn() : 0.0);
        }
        return done;
    }, std::move(cancel));
    return tcs->GetTask();
}

double Now(DelayType type) {
    switch (type) {
        case DelayType::DeltaTime: return Time::ScaledTime();
        case DelayType::UnscaledDeltaTime: return Time::UnscaledTime();
        case DelayType::Realtime: return Time::RealtimeSinceStartup();
    }
    return Time::ScaledTime();
}

// Real seconds until `until` on the given time line.
double RealSecondsUntil(double until, DelayType type) {
    double left = until - Now(type);
    if (type != DelayType::DeltaTime) return left;
    double scale = Time::TimeScale();
    // With 2 s left at scale 0.5 this gives 4 real seconds; at scale 0 game time stands still, so
    // no finite wait would reach the target.
    return scale > 0.0 ? left / scale : std::numeric_limits<double>::infinity();
}

}  // namespace

Task<> NextFrame(CancellationToken token) { return DelayFrame(1, token); }

Task<> DelayFrame(int frames, CancellationToken token) {
    // Anything below 1 counts as 1: at frame 100, both 0 and 1 give target 101, and 3 gives 103.
    int target = Time::FrameCount() + (frames < 1 ? 1 : frames);
    return Schedule([target] { return Time::FrameCount() >= target; }, token);
}

Task<> Delay(int milliseconds, DelayType type, CancellationToken token) {
    // Negative delays count as zero; 1500 ms puts the target 1.5 s ahead on the chosen time line.
    double until = Now(type) + (milliseconds > 0 ? milliseconds / 1000.0 : 0.0);
    // The small tolerance accepts a clock that falls short of the target only by floating-point
    // rounding.
    return Schedule([until, type] { return Now(type) >= until - 1e-9; }, token,
                    [until, type] { return RealSecondsUntil(until, type); });
}

Task<> WaitForSeconds(double seconds, bool ignoreTimeScale, CancellationToken token) {
    auto type = ignoreTimeScale ? DelayType::UnscaledDeltaTime : DelayType::DeltaTime;
    double until = Now(type) + (seconds > 0 ? seconds : 0.0);
    return Schedule([until, type] { return Now(type) >= until - 1e-9; }, token,
                    [until, type] { return RealSecondsUntil(until, type); });
}

Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    return Schedule(std::move(predicate), token);
}

Task<> WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    return Schedule([p = std::move(predicate)] { return !p(); }, token);
}

}  // namespace engine
