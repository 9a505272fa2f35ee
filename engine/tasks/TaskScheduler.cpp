/*
 * Polls pending waits on each Tick, ends them in CancelAll, and keeps the process-wide listeners
 * for unobserved task exceptions. New waits enter incoming_ and move to active_ when the next Tick
 * begins; a wait leaves once its poll returns true or throws. The wait lists have no lock, while
 * the listener table has its own mutex.
 */
#include "engine/tasks/TaskScheduler.h"

#include <mutex>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {
namespace {

struct UnobservedListeners {
    std::mutex mutex;
    EventHandle nextId = 0;
    std::vector<std::pair<EventHandle, TaskScheduler::UnobservedTaskExceptionHandler>> handlers;
};

UnobservedListeners& Unobserved() {
    static UnobservedListeners listeners;
    return listeners;
}

}  // namespace

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler s;
    return s;
}

void TaskScheduler::Add(std::function<bool()> poll, std::function<void()> cancel) {
    if (poll) incoming_.push_back({std::move(poll), std::move(cancel)});
}

void TaskScheduler::Tick() {
    // A poll can resume code that calls Tick again; the nested call returns here, so no wait is
    // polled from inside another poll.
    if (ticking_) return;
    ticking_ = true;
    for (auto& p : incoming_) active_.push_back(std::move(p));
    incoming_.clear();
    auto batch = std::move(active_);
    active_.clear();
    std::vector<Wait> keep;
    keep.reserve(batch.size());
    for (auto& wait : batch) {
        // Stays true if the poll throws, so a failing wait is logged once and dropped rather than
        // polled again every frame.
        bool finished = true;
        try {
            finished = wait.poll();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
        if (!finished) keep.push_back(std::move(wait));
    }
    // Anything added while ticking waits in incoming_ for the next frame.
    active_ = std::move(keep);
    ticking_ = false;
}

void TaskScheduler::Clear() {
    active_.clear();
    incoming_.clear();
}

void TaskScheduler::CancelAll() {
    if (ticking_) return;
    // Unwinding code may wait again; a few rounds end what it adds.
    for (int round = 0; round < 16 && Count() > 0; ++round) {
        // Both lists are emptied before the cancels run, so waits they add land in incoming_ for
        // the next round; whatever remains after 16 rounds is dropped by Clear.
        auto batch = std::move(active_);
        active_.clear();
        for (auto& wait : incoming_) batch.push_back(std::move(wait));
        incoming_.clear();
        for (auto& wait : batch) {
            if (!wait.cancel) continue;
            try {
                wait.cancel();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
    Clear();
}

}  // namespace engine

namespace engine {

EventHandle TaskScheduler::AddUnobservedTaskException(UnobservedTaskExceptionHandler handler) {
    if (!handler) return 0;
    auto& l = Unobserved();
    std::lock_guard lock(l.mutex);
    // Ids start at 1, so the 0 returned for an empty handler matches no listener on removal.
    auto id = ++l.nextId;
    l.handlers.emplace_back(id, std::move(handler));
    return id;
}

void TaskScheduler::RemoveUnobservedTaskException(EventHandle handle) {
    auto& l = Unobserved();
    std::lock_guard lock(l.mutex);
    std::erase_if(l.handlers, [&](const auto& entry) { return entry.first == handle; });
}

void TaskScheduler::RaiseUnobservedTaskException(std::exception_ptr exception) {
    if (!exception) return;
    decltype(Unobserved().handlers) handlers;
    {
        auto& l = Unobserved();
        std::lock_guard lock(l.mutex);
        // Copied so that handlers run without the lock and may add or remove listeners themselves;
        // such changes count from the next report on.
        handlers = l.handlers;
    }
    if (handlers.empty()) return;
    std::vector<std::exception_ptr> inner{exception};
    try {
        std::rethrow_exception(exception);
    } catch (const AggregateException& aggregate) {
        inner = aggregate.InnerExceptions();
    } catch (...) {
    }
    const AggregateException aggregate(std::move(inner));
    for (auto& [id, handler] : handlers) {
        try {
            handler(aggregate);
        } catch (...) {
            // A listener's failure must not end the thread that dropped the task.
        }
    }
}

}  // namespace engine
