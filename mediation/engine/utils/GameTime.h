#pragma once
#include <cstdint>

#include "engine/core/DateTime.h"

namespace Tarnwick::Core {

// The mediation's clock: time since 1970-01-01 00:00:00 UTC, read from the
// engine's wall clock.
class GameTime {
public:
    static engine::DateTime GLTime() { return engine::DateTime::UnixEpoch(); }

    // Milliseconds to now, rounded to the nearest (halves to even).
    static std::int64_t GetTimestamps();
    // The same for `dateTime`, taken to UTC first.
    static std::int64_t GetTimestamps(engine::DateTime dateTime);
    // Seconds to now, rounded the same way.
    static std::int64_t GetTimeSeconds();
    // Microseconds to now, truncated.
    static std::int64_t GetTimeMicroSeconds();
};

}  // namespace Tarnwick::Core
