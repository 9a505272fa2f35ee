#pragma once
#include <functional>

namespace engine {

// Where posted callbacks of a thread run. The main thread's context is the
// player's dispatcher; a worker thread has none unless it sets one.
class SynchronizationContext {
public:
    virtual ~SynchronizationContext() = default;
    virtual void Post(std::function<void()> action) = 0;

    static SynchronizationContext* Current();
    static void SetCurrent(SynchronizationContext* context);
};

}  // namespace engine
