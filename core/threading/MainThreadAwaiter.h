#pragma once
#include <coroutine>
#include <functional>

#include "engine/core/SynchronizationContext.h"

namespace Plinthar::GameServices {

// Awaiting it continues on `context`: at once when already there, else the
// continuation is posted and runs when the context drains its queue.
class MainThreadAwaiter {
public:
    explicit MainThreadAwaiter(engine::SynchronizationContext* context) : context_(context) {}

    MainThreadAwaiter GetAwaiter() const { return *this; }
    bool IsCompleted() const { return engine::SynchronizationContext::Current() == context_; }
    void OnCompleted(std::function<void()> continuation) const;
    void GetResult() const {}

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> handle) const {
        OnCompleted([handle] { handle.resume(); });
    }
    void await_resume() const {}

private:
    engine::SynchronizationContext* context_;
};

}  // namespace Plinthar::GameServices
