#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Plinthar::GameServices {

namespace detail {

inline constexpr const char* kOnCompletedAfterCompletion =
    "Method [OnCompleted] Called after completed in class CoroutineAwaiter.";
inline constexpr const char* kGetResultBeforeCompletion = "Can not call [GetResult] method before completed.";

// What every engine wait's awaiter shares; see CoroutineAwaiter.
class CoroutineAwaiterBase {
public:
    virtual ~CoroutineAwaiterBase() = default;

    bool IsCompleted() const;
    // Throws std::logic_error once completed.
    void OnCompleted(std::function<void()> continuation);
    // Throws std::logic_error before completion; rethrows a stored exception.
    void GetResult() const;
    // Marks completion and posts the continuation to the main thread.
    void NotifyCompleted(std::exception_ptr exception = nullptr);

    auto operator co_await() {
        struct Awaiter {
            CoroutineAwaiterBase* op;
            bool await_ready() const { return op->IsCompleted(); }
            bool await_suspend(std::coroutine_handle<> handle) { return op->Suspend(handle); }
            void await_resume() const { op->GetResult(); }
        };
        return Awaiter{this};
    }
    // Joins the one continuation; false when already completed.
    bool Suspend(std::coroutine_handle<> handle);

protected:
    mutable std::mutex mutex_;

private:
    std::function<void()> action_;
    std::exception_ptr exception_;
    bool completed_ = false;
};

}  // namespace detail

// Completes once an engine wait or routine has ended; the one continuation
// then runs on the main thread. Made by CoroutineExtensions and
// WaitUntilExtension, which keep it alive until it completes.
template <typename T = void>
class CoroutineAwaiter;

template <>
class CoroutineAwaiter<void> : public detail::CoroutineAwaiterBase {};

// The same, yielding the routine's result.
template <typename T>
class CoroutineAwaiter : public detail::CoroutineAwaiterBase {
public:
    const T& GetResult() const {
        CoroutineAwaiterBase::GetResult();
        std::lock_guard lock(mutex_);
        return *result_;
    }
    void NotifyCompleted(T result, std::exception_ptr exception = nullptr) {
        {
            std::lock_guard lock(mutex_);
            result_.emplace(std::move(result));
        }
        CoroutineAwaiterBase::NotifyCompleted(exception);
    }
    auto operator co_await() {
        struct Awaiter {
            CoroutineAwaiter* op;
            bool await_ready() const { return op->IsCompleted(); }
            bool await_suspend(std::coroutine_handle<> handle) { return op->Suspend(handle); }
            T await_resume() const { return op->GetResult(); }
        };
        return Awaiter{this};
    }

private:
    std::optional<T> result_;
};

}  // namespace Plinthar::GameServices
