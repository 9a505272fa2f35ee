#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Plinthar::IO {

// One background thread, "Logger-Thread", running posted actions one at a
// time in posting order. Lives until the process ends; at exit it finishes
// what is queued, then stops.
class AsyncDispatcher {
public:
    static AsyncDispatcher& Default();

    // Starts the thread (once).
    void Prepare();
    bool IsPrepared() const;
    // Queues a non-null action once prepared; before that it is dropped.
    void Post(std::function<void()> action);

    ~AsyncDispatcher();

private:
    AsyncDispatcher() = default;
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> actionMessages_;
    std::thread thread_;
    bool prepared_ = false;
    bool stopping_ = false;
};

}  // namespace Plinthar::IO
