/*
 * Calls the registered handlers once a minute of scaled game time, outside the mutex, so a handler
 * may itself add or remove handlers.
 */
#include "analytics/events/MinuteTicker.h"

#include "engine/core/Time.h"

namespace Corvelle::Analysis {

engine::EventHandle MinuteTicker::AddEveryMinuteEvent(MinuteHandler handler) {
    if (!handler) return 0;
    std::lock_guard lock(mutex_);
    // The snapshot in CheckTime shares handler and flag with this entry, so a removal reaches
    // copies already taken.
    entries_.push_back({++nextId_, std::make_shared<MinuteHandler>(std::move(handler)),
                        std::make_shared<std::atomic<bool>>(true)});
    return nextId_;
}

void MinuteTicker::RemoveEveryMinuteEvent(engine::EventHandle handle) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.id != handle) return false;
        *e.alive = false;
        return true;
    });
}

void MinuteTicker::CheckTime() {
    std::vector<Entry> snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot = entries_;
    }
    // A handler removed meanwhile is not called any more.
    for (const auto& e : snapshot) {
        if (*e.alive) (*e.handler)(this);
    }
}

void MinuteTicker::OnSingletonAwake() { next_ = engine::Time::ScaledTime() + IntervalSeconds; }

void MinuteTicker::Update() {
    if (engine::Time::ScaledTime() < next_) return;
    // Advances from the due time, not from now: a tick due at 60 but seen at 61.5 sets the next to
    // 120.
    next_ += IntervalSeconds;
    CheckTime();
}

}  // namespace Corvelle::Analysis
