#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// Pending waits, polled once per frame in the update phase (main thread).
// A poll returns true once its wait is over and it has completed its task.
// Waits added during a tick are first polled in the next frame.
class TaskScheduler {
public:
    static TaskScheduler& Instance();

    void Add(std::function<bool()> poll);
    void Tick();
    void Clear();
    std::size_t Count() const { return active_.size() + incoming_.size(); }

private:
    TaskScheduler() = default;
    std::vector<std::function<bool()>> active_;
    std::vector<std::function<bool()>> incoming_;
    bool ticking_ = false;
};

}  // namespace engine
