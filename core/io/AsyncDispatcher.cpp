#include "core/io/AsyncDispatcher.h"

#include <pthread.h>

namespace Plinthar::IO {

AsyncDispatcher& AsyncDispatcher::Default() {
    static AsyncDispatcher dispatcher;
    return dispatcher;
}

void AsyncDispatcher::Prepare() {
    std::lock_guard lock(mutex_);
    if (prepared_) return;
    prepared_ = true;
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "Logger-Thread");
        Run();
    });
}

bool AsyncDispatcher::IsPrepared() const {
    std::lock_guard lock(mutex_);
    return prepared_;
}

void AsyncDispatcher::Post(std::function<void()> action) {
    if (!action) return;
    {
        std::lock_guard lock(mutex_);
        if (!prepared_ || stopping_) return;
        actionMessages_.push_back(std::move(action));
    }
    wake_.notify_one();
}

void AsyncDispatcher::Run() {
    for (;;) {
        std::function<void()> action;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !actionMessages_.empty(); });
            if (actionMessages_.empty()) return;  // stopping, and nothing left to write
            action = std::move(actionMessages_.front());
            actionMessages_.pop_front();
        }
        try {
            action();
        } catch (...) {
            // A failing adapter must not stop the thread for the others.
        }
    }
}

AsyncDispatcher::~AsyncDispatcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

}  // namespace Plinthar::IO
