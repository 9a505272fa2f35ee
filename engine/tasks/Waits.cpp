#include "engine/tasks/Waits.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {
namespace {

// Polls `ready` each frame until it holds, then completes the task.
Task<> Schedule(std::function<bool()> ready, CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<>::FromCanceled();
    auto tcs = std::make_shared<TaskCompletionSource<>>();
    TaskScheduler::Instance().Add([tcs, ready = std::move(ready), token]() -> bool {
        if (token.IsCancellationRequested()) {
            tcs->TrySetCanceled();
            return true;
        }
        bool done = false;
        try {
            done = ready();
        } catch (...) {
            tcs->TrySetException(std::current_exception());
            return true;
        }
        if (done) tcs->TrySetResult();
        return done;
    });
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

}  // namespace

Task<> NextFrame(CancellationToken token) { return DelayFrame(1, token); }

Task<> DelayFrame(int frames, CancellationToken token) {
    int target = Time::FrameCount() + (frames < 1 ? 1 : frames);
    return Schedule([target] { return Time::FrameCount() >= target; }, token);
}

Task<> Delay(int milliseconds, DelayType type, CancellationToken token) {
    double until = Now(type) + (milliseconds > 0 ? milliseconds / 1000.0 : 0.0);
    return Schedule([until, type] { return Now(type) >= until - 1e-9; }, token);
}

Task<> WaitForSeconds(double seconds, bool ignoreTimeScale, CancellationToken token) {
    auto type = ignoreTimeScale ? DelayType::UnscaledDeltaTime : DelayType::DeltaTime;
    double until = Now(type) + (seconds > 0 ? seconds : 0.0);
    return Schedule([until, type] { return Now(type) >= until - 1e-9; }, token);
}

Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    return Schedule(std::move(predicate), token);
}

Task<> WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    return Schedule([p = std::move(predicate)] { return !p(); }, token);
}

}  // namespace engine
