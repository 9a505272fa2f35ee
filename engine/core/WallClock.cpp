/*
 * Supplies the calendar time and the UTC offset. The current source and the optional fixed offset
 * share one state behind one mutex, which Current holds just long enough to copy a shared_ptr, so
 * a clock replaced meanwhile stays alive for its caller. Offsets are the fixed value when set,
 * otherwise the C library's zone rules. The manual clock is a base tick count plus, while
 * following, the player clock's progress since an anchor.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "engine/core/Player.h"

namespace engine {
namespace {

constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

struct State {
    std::mutex mutex;
    std::shared_ptr<WallClock> current = std::make_shared<SystemWallClock>();
    std::optional<TimeSpan> fixedOffset;
};

State& S() {
    static State s;
    return s;
}

// Local time minus UTC, found by breaking the instant into local fields and reading those fields
// back as UTC. In a zone two hours ahead, 12:00 UTC gives the fields 14:00, which timegm puts 7200
// seconds later.
std::int64_t SystemOffsetTicks(std::int64_t utcTicks) {
    static std::once_flag zoneRead;
    // localtime_r need not load the zone settings itself, so they are read once before the first
    // conversion.
    std::call_once(zoneRead, [] { ::tzset(); });
    std::int64_t seconds = (utcTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Division truncates toward zero, but a part second before 1970 has to round down: -15,000,000
    // ticks divide to -1 and become -2.
    if (utcTicks < kUnixEpochTicks && (utcTicks - kUnixEpochTicks) % TimeSpan::TicksPerSecond != 0) --seconds;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(::timegm(&local) - t) * TimeSpan::TicksPerSecond;
}

}  // namespace

std::shared_ptr<WallClock> WallClock::Current() {
    std::lock_guard lock(S().mutex);
    return S().current;
}

void WallClock::SetCurrent(std::shared_ptr<WallClock> clock) {
    if (!clock) clock = std::make_shared<SystemWallClock>();
    std::lock_guard lock(S().mutex);
    S().current = std::move(clock);
}

void WallClock::SetFixedUtcOffset(std::optional<TimeSpan> offset) {
    // Both bounds are allowed, and nullopt skips the check.
    if (offset && (*offset > TimeSpan(14, 0, 0) || *offset < TimeSpan(-14, 0, 0))) {
        throw std::out_of_range("The UTC offset must be between -14 and +14 hours.");
    }
    std::lock_guard lock(S().mutex);
    S().fixedOffset = offset;
}

std::optional<TimeSpan> WallClock::FixedUtcOffset() {
    std::lock_guard lock(S().mutex);
    return S().fixedOffset;
}

TimeSpan WallClock::UtcOffset(DateTime instant) {
    if (auto fixed = FixedUtcOffset()) return *fixed;
    std::int64_t ticks = instant.Ticks();
    if (instant.Kind() == DateTimeKind::Utc) return TimeSpan(SystemOffsetTicks(ticks));
    // A local reading: guess the instant with the offset at the reading taken
    // as UTC, then use the offset in force at that guess.
    return TimeSpan(SystemOffsetTicks(ticks - SystemOffsetTicks(ticks)));
}

DateTime SystemWallClock::UtcNow() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since);
    return DateTime(kUnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

ManualWallClock::ManualWallClock(DateTime start) { Set(start); }

DateTime ManualWallClock::UtcNow() const {
    std::lock_guard lock(mutex_);
    return DateTime(NowTicksLocked(), DateTimeKind::Utc);
}

// The caller holds mutex_, which is not recursive, so this must not lock it again.
std::int64_t ManualWallClock::NowTicksLocked() const {
    if (!following_) return baseTicks_;
    double elapsed = Player::Instance().GetClock().Now() - anchorSeconds_;
    auto ticks = static_cast<std::int64_t>(std::llround(elapsed * TimeSpan::TicksPerSecond));
    return std::clamp<std::int64_t>(baseTicks_ + ticks, 0, DateTime::MaxTicks);
}

void ManualWallClock::Set(DateTime instant) {
    std::int64_t ticks = instant.ToUniversalTime().Ticks();
    std::lock_guard lock(mutex_);
    baseTicks_ = ticks;
    // Without a new anchor, progress made before this call would be added to the new instant.
    if (following_) anchorSeconds_ = Player::Instance().GetClock().Now();
}

void ManualWallClock::Advance(TimeSpan span) {
    std::lock_guard lock(mutex_);
    // The anchor stays, so progress is kept: base 12:00 with 5 seconds followed, advanced by a
    // minute, reads 12:01:05.
    baseTicks_ = DateTime(baseTicks_).AddTicks(span.Ticks()).Ticks();
}

void ManualWallClock::FollowPlayerClock(bool follow) {
    std::lock_guard lock(mutex_);
    // Folds the progress so far into the base. This has to come before following_ and the anchor
    // change, as NowTicksLocked reads both.
    baseTicks_ = NowTicksLocked();
    following_ = follow;
    anchorSeconds_ = following_ ? Player::Instance().GetClock().Now() : 0.0;
}

}  // namespace engine
