#include "core/threading/SyncContextAwaiter.h"

#include <stdexcept>

#include "core/threading/CoroutineAwaiter.h"

namespace Plinthar::GameServices {

void detail::ThrowOnCompletedAfterCompletion() { throw std::logic_error(kOnCompletedAfterCompletion); }
void detail::ThrowGetResultBeforeCompletion() { throw std::logic_error(kGetResultBeforeCompletion); }

SyncContextAwaiter::SyncContextAwaiter() : context_(engine::SynchronizationContext::Current()) {}

bool SyncContextAwaiter::IsCompleted() const { return completed_; }

void SyncContextAwaiter::SetIsCompleted(bool completed) { completed_ = completed; }

void SyncContextAwaiter::GetResult() const {
    std::lock_guard lock(mutex_);
    if (!IsCompleted()) detail::ThrowGetResultBeforeCompletion();
    if (exception_) std::rethrow_exception(exception_);
}

void SyncContextAwaiter::NotifyCompleted(std::exception_ptr exception) {
    auto* current = engine::SynchronizationContext::Current();
    if (syncContext_ && context_ && context_ != current) {
        auto self = weak_from_this().lock();
        context_->Post([this, self, exception] { Complete(exception); });
        return;
    }
    Complete(exception);
}

void SyncContextAwaiter::Complete(std::exception_ptr exception) {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(mutex_);
        exception_ = exception;
        completed_ = true;
        actions.swap(actions_);
    }
    for (auto& action : actions) {
        if (action) action();
    }
}

void SyncContextAwaiter::OnCompleted(std::function<void()> continuation) {
    std::lock_guard lock(mutex_);
    if (IsCompleted()) detail::ThrowOnCompletedAfterCompletion();
    actions_.push_back(std::move(continuation));
}

void SyncContextAwaiter::Listen(std::function<void()> continuation) {
    {
        std::lock_guard lock(mutex_);
        if (!IsCompleted()) {
            actions_.push_back(std::move(continuation));
            return;
        }
    }
    if (continuation) continuation();
}

bool SyncContextAwaiter::Suspend(std::coroutine_handle<> handle) {
    std::lock_guard lock(mutex_);
    if (IsCompleted()) return false;
    actions_.push_back([handle] { handle.resume(); });
    return true;
}

CountOperation::CountOperation(int initCount, bool requireThreadSafe)
    : initCount_(initCount), requireThreadSafe_(requireThreadSafe) {}

bool CountOperation::IsCompleted() const {
    int count = requireThreadSafe_ ? syncCount_.load() : syncCount_.load(std::memory_order_relaxed);
    return count >= initCount_;
}

void CountOperation::Sync() {
    int count = 0;
    if (requireThreadSafe_) {
        count = syncCount_.fetch_add(1) + 1;
    } else {
        count = syncCount_.load(std::memory_order_relaxed) + 1;
        syncCount_.store(count, std::memory_order_relaxed);
    }
    if (count >= initCount_) NotifyCompleted(nullptr);
}

}  // namespace Plinthar::GameServices
