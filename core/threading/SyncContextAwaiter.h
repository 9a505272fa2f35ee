#pragma once
#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/SynchronizationContext.h"

namespace Plinthar::GameServices {

// An operation completed by a call from any thread. Its continuations (several
// may join) run on the synchronisation context that was current when it was
// made, unless that is the completing thread's own or sync is switched off.
// Hold it in a shared_ptr when another thread completes it, so a posted
// completion finds it alive.
class SyncContextAwaiter : public std::enable_shared_from_this<SyncContextAwaiter> {
public:
    SyncContextAwaiter();
    virtual ~SyncContextAwaiter() = default;
    SyncContextAwaiter(const SyncContextAwaiter&) = delete;
    SyncContextAwaiter& operator=(const SyncContextAwaiter&) = delete;

    SyncContextAwaiter& GetAwaiter() { return *this; }
    virtual bool IsCompleted() const;
    virtual void SetIsCompleted(bool completed);
    // Throws std::logic_error before completion; rethrows a stored exception.
    virtual void GetResult() const;
    virtual void NotifyCompleted(std::exception_ptr exception = nullptr);

    // Throws std::logic_error once completed.
    void OnCompleted(std::function<void()> continuation);
    // Joins the continuation, or runs it at once when already completed.
    void Listen(std::function<void()> continuation);
    // Whether completion goes back to the creating context (default true).
    void SetSyncContext(bool sync) { syncContext_ = sync; }

    // Awaited through a reference, so the operation itself is never copied.
    auto operator co_await() {
        struct Awaiter {
            SyncContextAwaiter* op;
            bool await_ready() const { return op->IsCompleted(); }
            bool await_suspend(std::coroutine_handle<> handle) { return op->Suspend(handle); }
            void await_resume() const { op->GetResult(); }
        };
        return Awaiter{this};
    }

protected:
    // Joins the continuation; false when already completed (go on at once).
    bool Suspend(std::coroutine_handle<> handle);

    // Stores the outcome, marks completion and runs the continuations here.
    void Complete(std::exception_ptr exception);

    // Set under mutex_ together with taking the continuations, so a
    // continuation joins either before completion or sees it.
    std::atomic<bool> completed_{false};
    mutable std::mutex mutex_;

private:
    std::vector<std::function<void()>> actions_;
    std::exception_ptr exception_;
    engine::SynchronizationContext* context_;
    bool syncContext_ = true;
};

// Completed by its callback.
template <typename T = void>
class CallbackOperation;

template <>
class CallbackOperation<void> : public SyncContextAwaiter {
public:
    void Callback() { NotifyCompleted(nullptr); }
};

// Completes once Sync has been called `initCount` times; a count of 0 is
// complete from the start.
class CountOperation : public SyncContextAwaiter {
public:
    explicit CountOperation(int initCount, bool requireThreadSafe = true);

    bool IsCompleted() const override;
    void SetIsCompleted(bool) override {}
    void Sync();

private:
    int initCount_;
    bool requireThreadSafe_;
    std::atomic<int> syncCount_{0};
};

// Completed with a value.
template <typename T>
class CallbackOperation : public std::enable_shared_from_this<CallbackOperation<T>> {
public:
    CallbackOperation() : context_(engine::SynchronizationContext::Current()) {}

    bool IsCompleted() const {
        std::lock_guard lock(mutex_);
        return completed_;
    }
    void SetSyncContext(bool sync) { syncContext_ = sync; }

    // Stores the value and the exception, then completes as SyncContextAwaiter does.
    void NotifyCompleted(T value, std::exception_ptr exception = nullptr) {
        auto* current = engine::SynchronizationContext::Current();
        if (syncContext_ && context_ && context_ != current) {
            auto self = this->weak_from_this().lock();
            context_->Post([this, self, value = std::move(value), exception]() mutable {
                Complete(std::move(value), exception);
            });
            return;
        }
        Complete(std::move(value), exception);
    }

    // Throws std::logic_error before completion; rethrows a stored exception.
    const T& GetResult() const;
    void OnCompleted(std::function<void()> continuation);
    void Listen(std::function<void()> continuation);

    auto operator co_await() {
        struct Awaiter {
            CallbackOperation* op;
            bool await_ready() const { return op->IsCompleted(); }
            bool await_suspend(std::coroutine_handle<> handle) {
                std::lock_guard lock(op->mutex_);
                if (op->completed_) return false;
                op->actions_.push_back([handle] { handle.resume(); });
                return true;
            }
            T await_resume() const { return op->GetResult(); }
        };
        return Awaiter{this};
    }

private:
    void Complete(T value, std::exception_ptr exception) {
        std::vector<std::function<void()>> actions;
        {
            std::lock_guard lock(mutex_);
            result_.emplace(std::move(value));
            exception_ = exception;
            completed_ = true;
            actions.swap(actions_);
        }
        for (auto& action : actions) action();
    }

    mutable std::mutex mutex_;
    std::vector<std::function<void()>> actions_;
    std::optional<T> result_;
    std::exception_ptr exception_;
    engine::SynchronizationContext* context_;
    bool syncContext_ = true;
    bool completed_ = false;
};

namespace detail {
[[noreturn]] void ThrowOnCompletedAfterCompletion();
[[noreturn]] void ThrowGetResultBeforeCompletion();
}  // namespace detail

template <typename T>
const T& CallbackOperation<T>::GetResult() const {
    std::lock_guard lock(mutex_);
    if (!completed_) detail::ThrowGetResultBeforeCompletion();
    if (exception_) std::rethrow_exception(exception_);
    return *result_;
}

template <typename T>
void CallbackOperation<T>::OnCompleted(std::function<void()> continuation) {
    std::lock_guard lock(mutex_);
    if (completed_) detail::ThrowOnCompletedAfterCompletion();
    actions_.push_back(std::move(continuation));
}

template <typename T>
void CallbackOperation<T>::Listen(std::function<void()> continuation) {
    {
        std::lock_guard lock(mutex_);
        if (!completed_) {
            actions_.push_back(std::move(continuation));
            return;
        }
    }
    if (continuation) continuation();
}

}  // namespace Plinthar::GameServices
