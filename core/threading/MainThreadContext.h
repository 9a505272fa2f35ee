#pragma once
#include <functional>

#include "core/threading/MainThreadAwaiter.h"
#include "engine/core/SynchronizationContext.h"

namespace Plinthar::GameServices {

// The main thread and its synchronisation context, recorded once at start.
class MainThreadContext {
public:
    // Records the calling thread and its context; only the first call counts.
    // Start-up calls it first thing, on the main thread.
    static void Install();

    // Compares thread ids.
    static bool IsMainThread();
    // Runs `action` now when called on the main context, else posts it there
    // (a null action is then skipped). Throws std::logic_error before Install.
    static void Post(std::function<void()> action);
    // co_await it to continue on the main thread (at once when already there).
    static MainThreadAwaiter WaitForMainThread();
    // Compares contexts: throws std::runtime_error off the main context.
    static void CheckMainThreadContext();
    static void CheckMainThread() { CheckMainThreadContext(); }

    static engine::SynchronizationContext* Context();
    // The main thread's id; -1 until installed.
    static int ThreadId();
    // Small per-thread ids, in the order threads first ask; the main thread,
    // which asks at Install, is 1.
    static int CurrentThreadId();
};

}  // namespace Plinthar::GameServices
