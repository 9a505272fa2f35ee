/*
 * Keeps continuations in a list until completion, then runs them. The mutex ties the list to the
 * completed flag, so a continuation is either queued before the flag flips or run by its own
 * caller, and none is lost in between.
 */
#include "mediation/api/ZTSyncContextAwaiter.h"

#include <stdexcept>

#include "core/threading/MainThreadContext.h"
#include "mediation/engine/core/MediationBehavior.h"

namespace Tarnwick::Api {

void ZTSyncContextAwaiter::OnCompleted(std::function<void()> continuation) {
    if (!continuation) return;
    {
        std::lock_guard lock(_mutex);
        if (!_isCompleted.load()) {
            _action.push_back(std::move(continuation));
            return;
        }
    }
    continuation();
}

void ZTSyncContextAwaiter::GetResult() const {
    if (!IsCompleted()) throw std::logic_error("Can not call [GetResult] method before completed.");
}

void ZTSyncContextAwaiter::NotifyCompletion() {
    if (Plinthar::GameServices::MainThreadContext::IsMainThread()) {
        Complete();
        return;
    }
    // Off the main thread the step is posted; the awaiter stays alive for it.
    Core::MediationBehavior::RunOnMainThread([self = shared_from_this()] { self->Complete(); });
}

void ZTSyncContextAwaiter::Complete() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(_mutex);
        // Only the first completion gets past the exchange. The list runs after the lock is
        // released, because a resumed waiter may call OnCompleted again and std::mutex is not
        // recursive.
        if (_isCompleted.exchange(true)) return;
        actions.swap(_action);
    }
    for (auto& action : actions) action();
}

}  // namespace Tarnwick::Api
