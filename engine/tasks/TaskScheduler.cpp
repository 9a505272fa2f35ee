#include "engine/tasks/TaskScheduler.h"

#include "engine/core/Debug.h"

namespace engine {

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler s;
    return s;
}

void TaskScheduler::Add(std::function<bool()> poll, std::function<void()> cancel) {
    if (poll) incoming_.push_back({std::move(poll), std::move(cancel)});
}

void TaskScheduler::Tick() {
    if (ticking_) return;
    ticking_ = true;
    for (auto& p : incoming_) active_.push_back(std::move(p));
    incoming_.clear();
    auto batch = std::move(active_);
    active_.clear();
    std::vector<Wait> keep;
    keep.reserve(batch.size());
    for (auto& wait : batch) {
        bool finished = true;
        try {
            finished = wait.poll();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
        if (!finished) keep.push_back(std::move(wait));
    }
    // Anything added while ticking waits in incoming_ for the next frame.
    active_ = std::move(keep);
    ticking_ = false;
}

void TaskScheduler::Clear() {
    active_.clear();
    incoming_.clear();
}

void TaskScheduler::CancelAll() {
    if (ticking_) return;
    // Unwinding code may wait again; a few rounds end what it adds.
    for (int round = 0; round < 16 && Count() > 0; ++round) {
        auto batch = std::move(active_);
        active_.clear();
        for (auto& wait : incoming_) batch.push_back(std::move(wait));
        incoming_.clear();
        for (auto& wait : batch) {
            if (!wait.cancel) continue;
            try {
                wait.cancel();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
    Clear();
}

}  // namespace engine
