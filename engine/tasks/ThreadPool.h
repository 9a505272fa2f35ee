#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

template <typename R>
class PoolJob;

namespace detail {

// What a job's worker, its waiters and its task share. The worker posts the
// task's completion before it wakes the waiters, so once Wait has returned
// the task completes at the main thread's next drain.
template <typename R>
struct PoolJobState {
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
    std::exception_ptr exception;
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value{};
    TaskCompletionSource<R> completion;

    template <typename F>
    void Run(F& fn) {
        std::exception_ptr failure;
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                completion.TrySetResult();
            } else {
                R result = fn();
                {
                    std::lock_guard lock(mutex);
                    value.emplace(result);
                }
                completion.TrySetResult(std::move(result));
            }
        } catch (...) {
            failure = std::current_exception();
            completion.TrySetException(failure);
        }
        {
            std::lock_guard lock(mutex);
            exception = failure;
            done = true;
        }
        doneChanged.notify_all();
    }

    void WaitDone() {
        std::unique_lock lock(mutex);
        doneChanged.wait(lock, [this] { return done; });
    }
};

}  // namespace detail

// A job handed to a ThreadPool. Its task completes on the main thread, in the
// dispatcher's drain, like every task; Wait blocks any thread until the job has
// run and never needs the main thread, so the main thread itself may use it.
template <typename R>
class PoolJob {
public:
    PoolJob() = default;

    // A job that has already run, with this outcome.
    template <typename U = R>
        requires(!std::is_void_v<U>)
    static PoolJob FromResult(U value) {
        PoolJob job(std::make_shared<detail::PoolJobState<R>>());
        job.state_->value.emplace(value);
        job.state_->done = true;
        job.task_ = Task<R>::FromResult(std::move(value));
        return job;
    }
    static PoolJob Completed()
        requires std::is_void_v<R>
    {
        PoolJob job(std::make_shared<detail::PoolJobState<R>>());
        job.state_->done = true;
        job.task_ = Task<>::CompletedTask();
        return job;
    }

    bool IsValid() const { return state_ != nullptr; }
    // Whether the job has run, from any thread (its task may still be pending).
    bool IsDone() const {
        std::lock_guard lock(state_->mutex);
        return state_->done;
    }

    // Blocks until the job has run; rethrows its failure.
    decltype(auto) Wait() const {
        state_->WaitDone();
        if (state_->exception) std::rethrow_exception(state_->exception);
        if constexpr (!std::is_void_v<R>) return static_cast<const R&>(*state_->value);
    }

    const Task<R>& GetTask() const { return task_; }
    auto operator co_await() const { return task_.operator co_await(); }

private:
    template <typename>
    friend class PoolJob;
    friend class ThreadPool;
    explicit PoolJob(std::shared_ptr<detail::PoolJobState<R>> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::PoolJobState<R>> state_;
    Task<R> task_;
};

// Worker threads for file and database work. Workers carry no
// synchronisation context, so code on them is never taken for the main
// thread. Destroying a pool runs the jobs still queued, then joins.
class ThreadPool {
public:
    // The process-wide pool, with a few workers.
    static ThreadPool& Instance();

    explicit ThreadPool(std::size_t workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Queues `fn` for a worker.
    template <typename F>
    auto Run(F fn) -> PoolJob<std::invoke_result_t<F&>> {
        using R = std::invoke_result_t<F&>;
        auto state = std::make_shared<detail::PoolJobState<R>>();
        PoolJob<R> job(state);
        job.task_ = state->completion.GetTask();
        Enqueue([state, fn = std::move(fn)]() mutable { state->Run(fn); });
        return job;
    }

    std::size_t WorkerCount() const { return workers_.size(); }

    // Blocks until no job is queued or running, or `limit` passed; whether
    // the pool went idle. Not from a worker.
    bool WaitIdle(std::chrono::milliseconds limit);

private:
    void Enqueue(std::function<void()> job);
    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> queue_;
    std::condition_variable idle_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
