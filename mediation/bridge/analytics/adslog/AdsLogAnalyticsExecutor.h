#pragma once
#include <cstddef>
#include <functional>

namespace Tarnwick::Extension::AdAnalytics::AdsLog {

// The ad-log events' queue: a parallel run can make many in one frame, so
// they leave one a frame, in the order they were made, from the mediation's
// frame step. Process-wide.
class AdsLogAnalyticsExecutor {
public:
    // Appends; any thread.
    static void Execute(std::function<void()> action);
    // Takes the oldest action, if any, and runs it outside the lock. Main
    // thread, once a frame.
    static void ExecuteNext();
    static std::size_t Count();
    // Drops what is queued (a new run).
    static void Reset();
};

}  // namespace Tarnwick::Extension::AdAnalytics::AdsLog
