#include "engine/tasks/TaskScheduler.h"

#include "engine/core/Debug.h"

namespace engine {

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler s;
    return s;
}

void TaskScheduler::Add(std::function<bool()> poll) {
    if (poll) incoming_.push_back(std::move(poll));
}

void TaskScheduler::Tick() {
    if (ticking_) return;
    ticking_ = true;
    for (auto& p : incoming_) active_.push_back(std::move(p));
    incoming_.clear();
    auto batch = std::move(active_);
    active_.clear();
    std::vector<std::function<bool()>> keep;
    keep.reserve(batch.size());
    for (auto& poll : batch) {
        bool finished = true;
        try {
            finished = poll();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
        if (!finished) keep.push_back(std::move(poll));
    }
    // Anything added while ticking waits in incoming_ for the next frame.
    active_ = std::move(keep);
    ticking_ = false;
}

void TaskScheduler::Clear() {
    active_.clear();
    incoming_.clear();
}

}  // namespace engine
