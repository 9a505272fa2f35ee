#pragma once
#include <memory>

#include "engine/tasks/Task.h"

namespace Tarnwick::Api {

// Holds an interstitial trigger until the game completes it; its waiters
// resume on the main thread, whichever thread completes it.
class ZTSyncContextAwaiter {
public:
    ZTSyncContextAwaiter() = default;

    void NotifyCompletion() { source_.TrySetResult(); }
    bool IsCompleted() const { return source_.IsCompleted(); }
    engine::Task<> GetTask() const { return source_.GetTask(); }

private:
    engine::TaskCompletionSource<void> source_;
};

}  // namespace Tarnwick::Api
