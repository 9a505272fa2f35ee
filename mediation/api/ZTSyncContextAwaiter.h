#pragma once
#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Tarnwick::Api {

// Holds an interstitial trigger until the game completes it; its waiters
// resume on the main thread, whichever thread completes it. Hold it in a
// shared_ptr when another thread completes it.
class ZTSyncContextAwaiter : public std::enable_shared_from_this<ZTSyncContextAwaiter> {
public:
    ZTSyncContextAwaiter() = default;
    ZTSyncContextAwaiter(const ZTSyncContextAwaiter&) = delete;
    ZTSyncContextAwaiter& operator=(const ZTSyncContextAwaiter&) = delete;

    ZTSyncContextAwaiter& GetAwaiter() { return *this; }
    bool IsCompleted() const { return _isCompleted.load(); }
    // Runs at once when completed, else once at completion. Main thread.
    void OnCompleted(std::function<void()> continuation);
    // Throws std::logic_error before completion.
    void GetResult() const;
    // Any thread: the completion runs on the main thread.
    void NotifyCompletion();

    auto operator co_await() {
        struct Awaiter {
            ZTSyncContextAwaiter* self;
            bool await_ready() const { return self->IsCompleted(); }
            void await_suspend(std::coroutine_handle<> handle) {
                self->OnCompleted([handle] { handle.resume(); });
            }
            void await_resume() const { self->GetResult(); }
        };
        return Awaiter{this};
    }

private:
    void Complete();

    std::mutex _mutex;
    std::vector<std::function<void()>> _action;
    std::atomic<bool> _isCompleted{false};
};

}  // namespace Tarnwick::Api
