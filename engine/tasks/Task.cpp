/*
 * Carries a task from completion to its waiters: Finish sets the flag, resumes awaiting
 * coroutines, then runs callbacks, and completion from another thread is posted to the main thread
 * first. A failure nobody observed is reported when the last holder drops the state.
 */
#include "engine/tasks/Task.h"

#include "engine/core/Debug.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {
namespace detail {

TaskStateBase::~TaskStateBase() {
    if (done && exception && !observed && !IsCanceledException()) {
        Debug::LogError("Unobserved task exception: " + Debug::DescribeException(exception));
        TaskScheduler::RaiseUnobservedTaskException(exception);
    }
}

bool TaskStateBase::IsCanceledException() const {
    if (!exception) return false;
    try {
        std::rethrow_exception(exception);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

void TaskStateBase::Finish() {
    done = true;
    // Both lists are emptied before anything runs, since resumed code may use this task again;
    // with done already set, a new callback runs at once instead of being queued.
    auto conts = std::move(continuations);
    continuations.clear();
    auto cbs = std::move(callbacks);
    callbacks.clear();
    for (auto h : conts) h.resume();
    for (auto& cb : cbs) {
        try {
            cb();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void TaskStateBase::FinishOnMainThread(std::shared_ptr<TaskStateBase> self) {
    auto& d = MainThreadDispatcher::Instance();
    if (d.IsMainThread()) {
        Finish();
    } else {
        d.Post([self = std::move(self)] { self->Finish(); });
    }
}

void TaskStateBase::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (done) {
        callback();
    } else {
        callbacks.push_back(std::move(callback));
    }
}

void TaskStateBase::Forget() {
    if (forgotten) return;
    forgotten = true;
    auto report = [this] {
        if (exception && !observed) {
            // Keeps the destructor from reporting the same exception again; a cancelled task is
            // marked too, but not logged.
            observed = true;
            if (!IsCanceledException()) Debug::LogException(exception);
        }
    };
    if (done) {
        report();
    } else {
        // The state outlives its callbacks, so `this` is safe here.
        callbacks.push_back(report);
    }
}

}  // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            // First in list order, not in time: if tasks 0 and 2 fail, the exception of task 0 is
            // rethrown even when 2 failed earlier.
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

Task<std::size_t> WhenAny(std::vector<Task<>> tasks) {
    auto tcs = std::make_shared<TaskCompletionSource<std::size_t>>();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // The first TrySetResult wins and later ones return false. Callbacks of tasks already done
        // run inside this loop, so the lowest index among them wins; a failed task counts as
        // completed too.
        tasks[i].OnCompleted([tcs, i] { tcs->TrySetResult(i); });
    }
    co_return co_await tcs->GetTask();
}

}  // namespace engine
