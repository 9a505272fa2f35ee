/*
 * Collects callbacks under a mutex and runs them on whichever thread calls Drain, without holding
 * the lock. The current context is thread-local, so binding one thread leaves the others' contexts
 * alone.
 */
#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {
thread_local SynchronizationContext* tCurrent = nullptr;
}

SynchronizationContext* SynchronizationContext::Current() { return tCurrent; }
void SynchronizationContext::SetCurrent(SynchronizationContext* context) { tCurrent = context; }

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher d;
    return d;
}

void MainThreadDispatcher::Post(std::function<void()> action) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(action));
        // Copied under the lock but called after its release: the mutex is not recursive, so a
        // hook that posts or reads Pending would otherwise deadlock.
        wake = wake_;
    }
    if (wake) wake();
}

void MainThreadDispatcher::SetWakeHook(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void MainThreadDispatcher::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // The batch is local now, so Clear no longer affects it and callbacks may post freely.
    for (auto& action : batch) {
        if (!action) continue;
        // Caught per callback, so one that throws does not cost the rest their turn.
        try {
            action();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

std::size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThreadDispatcher::BindToCurrentThread() {
    mainThread_ = std::this_thread::get_id();
    SynchronizationContext::SetCurrent(this);
}

bool MainThreadDispatcher::IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace engine
