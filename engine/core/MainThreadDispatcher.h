#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/SynchronizationContext.h"

namespace engine {

// The main thread's queue. Any thread posts; the player drains it once per
// frame in the update phase. Callbacks posted while draining run next frame.
class MainThreadDispatcher final : public SynchronizationContext {
public:
    static MainThreadDispatcher& Instance();

    void Post(std::function<void()> action) override;
    void Drain();
    std::size_t Pending() const;

    // Makes the calling thread the main thread and installs the dispatcher
    // as its synchronisation context.
    void BindToCurrentThread();
    bool IsMainThread() const;
    std::thread::id MainThreadId() const { return mainThread_; }
    void Clear();
    // Called after each post, on the posting thread: ends the player's idle
    // wait so the work runs in the next frame. Set it from the main thread.
    void SetWakeHook(std::function<void()> wake);

private:
    MainThreadDispatcher() = default;
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    std::thread::id mainThread_{};
    std::function<void()> wake_;
};

}  // namespace engine
