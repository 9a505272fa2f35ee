/*
 * Carries work from any thread into the main thread's frame step, and passes the player's focus
 * changes on to subscribers. Queued actions share one static list behind a mutex, with an atomic
 * flag beside it that lets an idle frame skip the lock. Each update sends ad-log work first, then
 * drains the list.
 */
#include "mediation/engine/core/MediationBehavior.h"

#include <stdexcept>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Player.h"
#include "mediation/bridge/analytics/adslog/AdsLogAnalyticsExecutor.h"

namespace Tarnwick::Core {

std::mutex& MediationBehavior::QueueLock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::function<void()>>& MediationBehavior::Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

void MediationBehavior::RunOnMainThread(std::function<void()> action) {
    if (!action) throw std::invalid_argument("The action can not be null.");
    if (Plinthar::GameServices::MainThreadContext::IsMainThread()) {
        action();
    } else {
        Plinthar::GameServices::MainThreadContext::Post(std::move(action));
    }
}

void MediationBehavior::ExecuteInUpdate(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(QueueLock());
    // The flag is cleared after the push and under the same lock, so a drain cannot slip between
    // them and leave a waiting action marked as empty.
    Queue().push_back(std::move(action));
    _queueEmpty.store(false);
}

void MediationBehavior::ClearQueue() {
    std::lock_guard lock(QueueLock());
    Queue().clear();
    _queueEmpty.store(true);
}

void MediationBehavior::OnSingletonAwake() {
    _focus = engine::Player::Instance().OnFocus.Add([this](bool focused) { FocusChangedEvent.Invoke(focused); });
}

void MediationBehavior::Update() {
    // Ad-log events leave one a frame.
    Extension::AdAnalytics::AdsLog::AdsLogAnalyticsExecutor::ExecuteNext();
    if (_queueEmpty.load()) return;
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(QueueLock());
        // Swapping the list out lets the actions run unlocked: one that calls ExecuteInUpdate
        // doesn't deadlock, and its new action waits for the next frame.
        actions.swap(Queue());
        _queueEmpty.store(true);
    }
    for (auto& action : actions) action();
}

void MediationBehavior::OnDestroy() { engine::Player::Instance().OnFocus.Remove(_focus); }

}  // namespace Tarnwick::Core
