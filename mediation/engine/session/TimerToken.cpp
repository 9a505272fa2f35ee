/*
 * Fires time-outs from one shared background thread and hands their actions to the main thread.
 * CancelAfter adds an entry to a list ordered by deadline; the thread sleeps until the earliest is
 * due, removes it and calls Fire, which marks the token and posts the action. Dispose sets its
 * flag before it removes the entry, so the checks in Fire and in the post can stop a firing
 * already under way. The timer's mutex guards the entries and each token's armed id; the two flags
 * are atomic.
 */
#include "mediation/engine/session/TimerToken.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "core/threading/MainThreadContext.h"

namespace Tarnwick::Core {

struct TimerToken::State {
    std::function<void()> action;
    std::atomic<bool> isDisposed{false};
    std::atomic<bool> cancelled{false};
    std::uint64_t armed = 0;  // the timer thread's entry; 0: none (under the timer's lock)

    // On the timer thread: the cancellation, then its callback's post.
    static void Fire(const std::shared_ptr<State>& state);
};

namespace {

using Clock = std::chrono::steady_clock;

// One thread for every token: the entries by deadline, each firing once.
class TimerThread {
public:
    static TimerThread& Instance() {
        static TimerThread timer;
        return timer;
    }

    std::uint64_t Schedule(Clock::time_point due, std::weak_ptr<TimerToken::State> state) {
        std::lock_guard lock(mutex_);
        // Started under the lock, so two first callers cannot start two threads; Run waits for
        // this lock and then finds the entry.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        const auto id = ++nextId_;
        entries_.emplace(due, Entry{id, std::move(state)});
        changed_.notify_one();
        return id;
    }

    // An id no longer listed is ignored. The thread is not woken: at the old deadline it wakes and
    // looks at the list anew.
    void Unschedule(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.id == id) {
                entries_.erase(it);
                return;
            }
        }
    }

    std::mutex& Mutex() { return mutex_; }

    ~TimerThread() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock, so Run cannot miss it between its test and its wait. Entries
            // still pending do not fire.
            stopping_ = true;
            changed_.notify_one();
        }
        if (thread_.joinable()) thread_.join();
    }

private:
    struct Entry {
        std::uint64_t id;
        std::weak_ptr<TimerToken::State> state;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (entries_.empty()) {
                changed_.wait(lock);
                continue;
            }
            auto first = entries_.begin();
            // A copy: the entry may be unscheduled (and freed) while this waits.
            const auto due = first->first;
            if (Clock::now() < due) {
                // Wakes early when Schedule adds an entry; the loop then takes the earliest anew,
                // so a 50 ms entry overtakes a 500 ms one.
                changed_.wait_until(lock, due);
                continue;
            }
            auto state = first->second.state.lock();
            entries_.erase(first);
            if (!state) continue;
            state->armed = 0;
            // Released so that other threads can schedule while Fire posts.
            lock.unlock();
            TimerToken::State::Fire(state);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::multimap<Clock::time_point, Entry> entries_;
    std::uint64_t nextId_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

void TimerToken::State::Fire(const std::shared_ptr<State>& state) {
    // The order matters: a disposed token returns before the exchange and is not marked as timed
    // out. The exchange lets a single firing through.
    if (state->isDisposed.load() || state->cancelled.exchange(true)) return;
    try {
        // The action runs on the main thread unless the token was disposed
        // meanwhile (also while this post was on its way).
        Plinthar::GameServices::MainThreadContext::Post([state] {
            if (!state->isDisposed.load() && state->action) state->action();
        });
    } catch (...) {
        // No main thread to run it on: the time-out has nowhere to go.
    }
}

TimerToken::TimerToken(std::function<void()> action) : _state(std::make_shared<State>()) {
    _state->action = std::move(action);
}

TimerToken::~TimerToken() { Dispose(); }

void TimerToken::CancelAfter(int milliseconds) {
    // A token that has fired cannot be armed again.
    if (_state->isDisposed.load() || _state->cancelled.load()) return;
    auto& timer = TimerThread::Instance();
    std::uint64_t previous = 0;
    {
        std::lock_guard lock(timer.Mutex());
        previous = _state->armed;
    }
    // Unschedule takes the same non-recursive mutex, so the scope above has to release it first.
    if (previous) timer.Unschedule(previous);
    // A delay of -5 counts as 0 and is due at once.
    const auto due = Clock::now() + std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds);
    const auto id = timer.Schedule(due, _state);
    std::lock_guard lock(timer.Mutex());
    _state->armed = id;
}

bool TimerToken::IsTimeout() const { return _state->cancelled.load(); }

void TimerToken::Dispose() {
    if (_state->isDisposed.exchange(true)) return;
    auto& timer = TimerThread::Instance();
    std::uint64_t armed = 0;
    {
        std::lock_guard lock(timer.Mutex());
        armed = _state->armed;
        _state->armed = 0;
    }
    if (armed) timer.Unschedule(armed);
}

}  // namespace Tarnwick::Core
