/*
 * Joins one waiting continuation to one completion, in whichever order they arrive. The mutex
 * covers the completed flag and the stored action together, so a continuation is either stored
 * before completion and posted, or told that completion has already happened.
 */
#include "core/threading/CoroutineAwaiter.h"

#include "core/threading/MainThreadContext.h"

namespace Plinthar::GameServices {

bool detail::CoroutineAwaiterBase::IsCompleted() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void detail::CoroutineAwaiterBase::OnCompleted(std::function<void()> continuation) {
    std::lock_guard lock(mutex_);
    if (completed_) throw std::logic_error(detail::kOnCompletedAfterCompletion);
    action_ = std::move(continuation);
}

bool detail::CoroutineAwaiterBase::Suspend(std::coroutine_handle<> handle) {
    std::lock_guard lock(mutex_);
    if (completed_) return false;  // completed meanwhile: go on at once
    action_ = [handle] { handle.resume(); };
    return true;
}

void detail::CoroutineAwaiterBase::GetResult() const {
    std::lock_guard lock(mutex_);
    if (!completed_) throw std::logic_error(detail::kGetResultBeforeCompletion);
    if (exception_) std::rethrow_exception(exception_);
}

void detail::CoroutineAwaiterBase::NotifyCompleted(std::exception_ptr exception) {
    std::function<void()> action;
    {
        std::lock_guard lock(mutex_);
        completed_ = true;
        exception_ = exception;
        // Taken out under the lock and posted after it is released, so the continuation can call
        // back into this awaiter. Clearing action_ means a repeated notification does not post it
        // twice.
        action = std::move(action_);
        action_ = nullptr;
    }
    if (action) MainThreadContext::Post(std::move(action));
}

}  // namespace Plinthar::GameServices
