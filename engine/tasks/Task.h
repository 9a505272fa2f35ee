#pragma once
#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/Cancellation.h"

namespace engine {

template <typename T = void>
class Task;
template <typename T = void>
class TaskCompletionSource;

namespace detail {

// Shared by a task's coroutine frame, its Task copies and its awaiters, so a
// task that nobody holds any more still runs to its end.
struct TaskStateBase {
    bool done = false;
    bool observed = false;
    bool forgotten = false;
    std::exception_ptr exception;
    std::vector<std::coroutine_handle<>> continuations;
    std::vector<std::function<void()>> callbacks;
    std::atomic<bool> claimed{false};

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase();

    // Marks the task complete and resumes whoever waits on it. Main thread.
    void Finish();
    // Completes from any thread: on the main thread at once, else posted.
    void FinishOnMainThread(std::shared_ptr<TaskStateBase> self);
    void OnCompleted(std::function<void()> callback);
    void Forget();
    bool IsCanceledException() const;
};

template <typename T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <typename T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    // Eager: a task runs up to its first wait inside the call that starts it.
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            auto s = h.promise().state;
            h.destroy();  // the frame goes first; waiters may run for long
            s->Finish();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->exception = std::current_exception(); }
};

}  // namespace detail

namespace detail {

// What Task<T> and Task<void> share: the shared state, its queries, the
// completion hooks and the failed or cancelled tasks.
template <typename T, typename Self>
class TaskBase {
public:
    using State = TaskState<T>;

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return IsCompleted() && state_->exception && !state_->IsCanceledException(); }
    bool IsCanceled() const { return IsCompleted() && state_->IsCanceledException(); }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !state_->exception; }

    std::exception_ptr Exception() const {
        Check();
        state_->observed = true;
        return state_->exception;
    }

    // Runs `callback` once the task completes (at once if it has).
    void OnCompleted(std::function<void()> callback) const {
        Check();
        state_->OnCompleted(std::move(callback));
    }

    // Nobody will await this task: log its exception, once, if it fails.
    void Forget() const {
        if (state_) state_->Forget();
    }

    static Self FromException(std::exception_ptr e) {
        auto s = std::make_shared<State>();
        s->exception = e;
        s->done = true;
        return Self(s);
    }
    static Self FromCanceled() { return FromException(std::make_exception_ptr(OperationCanceledException())); }

protected:
    TaskBase() = default;
    explicit TaskBase(std::shared_ptr<State> s) : state_(std::move(s)) {}

    void Check() const {
        if (!state_) throw std::logic_error("Invalid task.");
    }
    // The state of a completed task, marked observed; rethrows its exception.
    State& ObservedResult() const {
        Check();
        if (!state_->done) throw std::logic_error("Task.Result read before the task completed.");
        state_->observed = true;
        if (state_->exception) std::rethrow_exception(state_->exception);
        return *state_;
    }

    std::shared_ptr<State> state_;
};

}  // namespace detail

// An eagerly started, awaitable, copyable task whose continuations resume on
// the main thread. Results are read by co_await, Result() or callbacks.
template <typename T>
class [[nodiscard]] Task : public detail::TaskBase<T, Task<T>> {
    using Base = detail::TaskBase<T, Task<T>>;

public:
    using State = typename Base::State;

    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <typename U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
        }
    };

    Task() = default;

    // The result of a completed task; rethrows its exception.
    const T& Result() const { return *this->ObservedResult().value; }

    auto operator co_await() const {
        this->Check();
        struct Awaiter {
            std::shared_ptr<State> s;
            bool await_ready() const noexcept { return s->done; }
            void await_suspend(std::coroutine_handle<> h) { s->continuations.push_back(h); }
            T await_resume() {
                s->observed = true;
                if (s->exception) std::rethrow_exception(s->exception);
                if constexpr (std::is_copy_constructible_v<T>) {
                    return *s->value;
                } else {
                    return std::move(*s->value);
                }
            }
        };
        return Awaiter{this->state_};
    }

    static Task FromResult(T value) {
        auto s = std::make_shared<State>();
        s->value.emplace(std::move(value));
        s->done = true;
        return Task(s);
    }

private:
    friend Base;
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<State> s) : Base(std::move(s)) {}
};

template <>
class [[nodiscard]] Task<void> : public detail::TaskBase<void, Task<void>> {
    using Base = detail::TaskBase<void, Task<void>>;

public:
    using State = Base::State;

    struct promise_type : detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() noexcept {}
    };

    Task() = default;

    void Result() const { ObservedResult(); }

    auto operator co_await() const {
        Check();
        struct Awaiter {
            std::shared_ptr<State> s;
            bool await_ready() const noexcept { return s->done; }
            void await_suspend(std::coroutine_handle<> h) { s->continuations.push_back(h); }
            void await_resume() {
                s->observed = true;
                if (s->exception) std::rethrow_exception(s->exception);
            }
        };
        return Awaiter{state_};
    }

    static Task CompletedTask() {
        auto s = std::make_shared<State>();
        s->done = true;
        return Task(s);
    }

private:
    friend Base;
    friend class TaskCompletionSource<void>;
    explicit Task(std::shared_ptr<State> s) : Base(std::move(s)) {}
};

// Completes a task by hand; may be completed from any thread, and its
// waiters then resume on the main thread.
template <typename T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : s_(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(s_); }
    bool IsCompleted() const { return s_->claimed.load(); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (s_->claimed.exchange(true)) return false;
        s_->value.emplace(std::move(value));
        s_->FinishOnMainThread(s_);
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (s_->claimed.exchange(true)) return false;
        s_->FinishOnMainThread(s_);
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (s_->claimed.exchange(true)) return false;
        s_->exception = e;
        s_->FinishOnMainThread(s_);
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    void SetResult(U value) {
        if (!TrySetResult(std::move(value))) throw std::logic_error("The task was already completed.");
    }
    void SetResult()
        requires std::is_void_v<T>
    {
        if (!TrySetResult()) throw std::logic_error("The task was already completed.");
    }

private:
    std::shared_ptr<detail::TaskState<T>> s_;
};

// Completes when every task has; rethrows the first failure after all ended.
Task<> WhenAll(std::vector<Task<>> tasks);
// Completes with the index of the first task to complete.
Task<std::size_t> WhenAny(std::vector<Task<>> tasks);

}  // namespace engine
