/*
 * Runs queued work on a single worker, ordered by due time against a clock that callers push
 * forward. Schedule files the work and starts the worker when there is none, Publish advances the
 * time, and Loop takes the first due item and runs it unlocked. One mutex guards the queue, the
 * time and the running ticket, and one condition variable serves both the worker and the waiting
 * callers, hence notify_all.
 */
#include "platform/android/adplugin/PluginThread.h"

#include <chrono>
#include <exception>

#include "engine/core/Debug.h"

namespace platform::android {

void PluginThread::Publish(double now) {
    {
        std::lock_guard lock(mutex_);
        if (now < now_) return;  // the clock never goes back
        now_ = now;
    }
    changed_.notify_all();
}

double PluginThread::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::uint64_t PluginThread::Schedule(double delaySeconds, std::function<void()> work) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        // With the time at 10, a delay of 2.5 files the work under 12.5; a zero or negative delay
        // files it under 10, due at once. The ticket breaks ties.
        work_.emplace(std::pair{now_ + (delaySeconds > 0 ? delaySeconds : 0.0), ticket}, std::move(work));
        if (!worker_.joinable()) {
            stopping_ = false;
            worker_ = std::thread([this] { Loop(); });
            workerId_ = worker_.get_id();
        }
    }
    changed_.notify_all();
    return ticket;
}

void PluginThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || (!work_.empty() && work_.begin()->first.first <= now_); });
        if (stopping_) return;
        auto next = work_.begin();
        auto work = std::move(next->second);
        // Set under the same lock as the erase, so WaitFor finds a ticket either queued or running
        // until it is done.
        running_ = next->first.second;
        work_.erase(next);
        // The work may itself call Schedule or Now, which take this mutex.
        lock.unlock();
        // The plug-in's thread outlives any one answer's failure.
        try {
            work();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("ad plug-in: ") + e.what());
        } catch (...) {
            engine::Debug::LogError("ad plug-in: an answer failed");
        }
        // Frees the captures while unlocked and before waiters are told the work is done.
        work = nullptr;
        lock.lock();
        running_ = 0;
        changed_.notify_all();
    }
}

bool PluginThread::WaitFor(std::uint64_t ticket, double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    const auto waiting = [&] {
        if (running_ == ticket) return true;
        for (const auto& [key, work] : work_) {
            if (key.second == ticket) return true;
        }
        return false;
    };
    // A ticket that is neither queued nor running counts as finished. Waiting doesn't advance the
    // time, so work due later needs a Publish from another thread.
    return changed_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] { return !waiting(); });
}

void PluginThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        if (!worker_.joinable()) return true;
        return running_ == 0 && (work_.empty() || work_.begin()->first.first > now_);
    });
}

std::optional<double> PluginThread::NextDue() const {
    std::lock_guard lock(mutex_);
    if (work_.empty()) return std::nullopt;
    return work_.begin()->first.first;
}

void PluginThread::Stop() {
    std::thread old;
    decltype(work_) dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Moved out under the lock but joined after it, since Loop needs the mutex to see the
        // stop.
        old = std::move(worker_);
        dropped.swap(work_);
    }
    changed_.notify_all();
    if (old.joinable() && old.get_id() != std::this_thread::get_id()) old.join();
    else if (old.joinable()) old.detach();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    // Back to zero so that a later run can publish smaller times, which Publish would otherwise
    // ignore.
    now_ = 0;
    workerId_ = {};
    changed_.notify_all();
}

}  // namespace platform::android
