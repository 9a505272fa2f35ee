/*
 * Holds actions in one process-wide queue and runs them one per call of the draining method. The
 * lock guards only the queue itself, never the running of an action, and each addition also makes
 * sure that the object driving the drain exists.
 */
#include "mediation/bridge/analytics/adslog/AdsLogAnalyticsExecutor.h"

#include <deque>
#include <mutex>
#include <utility>

#include "core/threading/MainThreadContext.h"
#include "mediation/engine/core/MediationBehavior.h"

namespace Tarnwick::Extension::AdAnalytics::AdsLog {

namespace {

struct Queue {
    std::mutex lock;
    std::deque<std::function<void()>> actions;
};

Queue& EventsQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void AdsLogAnalyticsExecutor::Execute(std::function<void()> action) {
    // An empty function is dropped here, since calling it later would throw
    // std::bad_function_call.
    if (!action) return;
    {
        auto& queue = EventsQueue();
        std::lock_guard guard(queue.lock);
        queue.actions.push_back(std::move(action));
    }
    // The frame step that drains the queue is the mediation's anchor.
    using Plinthar::GameServices::MainThreadContext;
    if (MainThreadContext::IsMainThread()) {
        (void)Core::MediationBehavior::Instance();
    } else {
        // The instance is only asked for on the main thread; from another thread the request is
        // posted there, after the action is already in the queue.
        MainThreadContext::Post([] { (void)Core::MediationBehavior::Instance(); });
    }
}

void AdsLogAnalyticsExecutor::ExecuteNext() {
    std::function<void()> action;
    {
        auto& queue = EventsQueue();
        std::lock_guard guard(queue.lock);
        if (queue.actions.empty()) return;
        // The action is taken out before it runs, so it may itself queue another without a
        // deadlock, and one that throws is not tried again.
        action = std::move(queue.actions.front());
        queue.actions.pop_front();
    }
    action();
}

std::size_t AdsLogAnalyticsExecutor::Count() {
    auto& queue = EventsQueue();
    std::lock_guard guard(queue.lock);
    return queue.actions.size();
}

void AdsLogAnalyticsExecutor::Reset() {
    auto& queue = EventsQueue();
    std::lock_guard guard(queue.lock);
    queue.actions.clear();
}

}  // namespace Tarnwick::Extension::AdAnalytics::AdsLog
