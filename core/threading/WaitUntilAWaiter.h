#pragma once
#include <functional>
#include <memory>

#include "core/threading/CoroutineAwaiter.h"
#include "engine/tasks/Task.h"

namespace Plinthar::GameServices {

// An awaitable engine wait-until (the same completion rules as any engine
// wait's awaiter).
class WaitUntilAWaiter : public CoroutineAwaiter<> {};

// Engine waits made awaitable. A wait is started on the main thread (posted
// there when asked from another thread), since engine waits live there.
class WaitUntilExtension {
public:
    // Completes once `predicate` holds; it is polled once a frame.
    static std::shared_ptr<WaitUntilAWaiter> GetAwaiter(std::function<bool()> predicate);
    // Completes once the wait that `instruction` starts has ended.
    static std::shared_ptr<WaitUntilAWaiter> GetVoidAwaiter(std::function<engine::Task<>()> instruction);
};

}  // namespace Plinthar::GameServices
