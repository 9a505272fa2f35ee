#include "engine/tasks/ThreadPool.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/MainThreadDispatcher.h"

namespace engine {

ThreadPool& ThreadPool::Instance() {
    // The dispatcher and the console's tables are made first, so they outlive
    // the pool and the last jobs it runs at exit. (Removing no listener is
    // the console's cheapest call that makes them.)
    MainThreadDispatcher::Instance();
    Debug::RemoveListener(EventHandle{});
    static ThreadPool pool(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4));
    return pool;
}

ThreadPool::ThreadPool(std::size_t workers) {
    workers_.reserve(std::max<std::size_t>(workers, 1));
    for (std::size_t i = 0; i < std::max<std::size_t>(workers, 1); ++i) {
        workers_.emplace_back([this] { WorkerLoop(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void ThreadPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back(std::move(job));
            queued_.notify_one();
            return;
        }
    }
    // Only while the process ends: nobody is left to take it, so it runs here.
    job();
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and every queued job has run
            job = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        }
        job();
        {
            std::lock_guard lock(mutex_);
            --running_;
            if (running_ == 0 && queue_.empty()) idle_.notify_all();
        }
    }
}

bool ThreadPool::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return running_ == 0 && queue_.empty(); });
}

}  // namespace engine
