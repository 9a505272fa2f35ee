#pragma once
#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/tasks/AggregateException.h"

namespace engine {

// Pending waits, polled once per frame in the update phase (main thread).
// A poll returns true once its wait is over and it has completed its task.
// Waits added during a tick are first polled in the next frame.
class TaskScheduler {
public:
    static TaskScheduler& Instance();

    // `cancel`, when given, ends the wait early as cancelled (CancelAll).
    void Add(std::function<bool()> poll, std::function<void()> cancel = {});
    void Tick();
    // Drops every wait; whatever awaits one stays suspended (tests).
    void Clear();
    // The run is ending: every wait that can be cancelled is, so whatever
    // awaits it resumes and unwinds instead of staying suspended when the
    // player goes; waits those add go the same way, and the rest are
    // dropped. Outside a tick only.
    void CancelAll();
    std::size_t Count() const { return active_.size() + incoming_.size(); }

    // A failed task whose exception nobody observed is reported here, on
    // the thread that dropped it, once it is gone: the exception as an
    // AggregateException (an aggregate one keeps its inner exceptions).
    // Listeners run outside the lock; one that throws is skipped. Safe from
    // any thread.
    using UnobservedTaskExceptionHandler = std::function<void(const AggregateException&)>;
    static EventHandle AddUnobservedTaskException(UnobservedTaskExceptionHandler handler);
    static void RemoveUnobservedTaskException(EventHandle handle);
    static void RaiseUnobservedTaskException(std::exception_ptr exception);

private:
    struct Wait {
        std::function<bool()> poll;
        std::function<void()> cancel;
    };
    TaskScheduler() = default;
    std::vector<Wait> active_;
    std::vector<Wait> incoming_;
    bool ticking_ = false;
};

}  // namespace engine
