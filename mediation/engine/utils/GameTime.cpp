/*
 * Turns the wall clock into whole units since the Unix epoch by subtracting the epoch's ticks and
 * dividing. Milliseconds and seconds share one rounding helper, so they can run up to half a unit
 * ahead of the true time.
 */
#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Core {
namespace {

std::int64_t TicksSinceEpoch(engine::DateTime utc) { return utc.Ticks() - engine::DateTime::UnixEpoch().Ticks(); }

// ticks / unit, rounded to the nearest whole unit, halves to even.
std::int64_t RoundHalfEven(std::int64_t ticks, std::int64_t unit) {
    std::int64_t quotient = ticks / unit;
    std::int64_t remainder = ticks % unit;
    // With ticks -7 and unit 4, division gives -1 remainder -3; this makes it -2 remainder 1.
    if (remainder < 0) {  // floor division, so the remainder is never negative
        remainder += unit;
        --quotient;
    }
    const std::int64_t twice = remainder * 2;
    // A tie moves only an odd quotient: 25 / 10 stays 2, while 35 / 10 becomes 4.
    if (twice > unit || (twice == unit && quotient % 2 != 0)) ++quotient;
    return quotient;
}

}  // namespace

std::int64_t GameTime::GetTimestamps() { return GetTimestamps(engine::DateTime::UtcNow()); }

std::int64_t GameTime::GetTimestamps(engine::DateTime dateTime) {
    auto utc = dateTime.Kind() == engine::DateTimeKind::Utc ? dateTime : dateTime.ToUniversalTime();
    return RoundHalfEven(TicksSinceEpoch(utc), engine::TimeSpan::TicksPerMillisecond);
}

std::int64_t GameTime::GetTimeSeconds() {
    return RoundHalfEven(TicksSinceEpoch(engine::DateTime::UtcNow()), engine::TimeSpan::TicksPerSecond);
}

std::int64_t GameTime::GetTimeMicroSeconds() { return TicksSinceEpoch(engine::DateTime::UtcNow()) / 10; }

}  // namespace Tarnwick::Core
