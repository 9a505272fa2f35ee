#pragma once
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace engine {

// Where DateTime::Now, UtcNow and Today read the calendar time. The process
// has one current source, the system clock unless a test or a headless run
// installs another; the local time zone is the system's unless a fixed UTC
// offset is set.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime UtcNow() const = 0;

    static std::shared_ptr<WallClock> Current();
    // Null puts the system clock back.
    static void SetCurrent(std::shared_ptr<WallClock> clock);

    // A fixed offset (between -14 h and +14 h) replaces the system's zone,
    // so that local times are the same on every machine; nullopt restores it.
    static void SetFixedUtcOffset(std::optional<TimeSpan> offset);
    static std::optional<TimeSpan> FixedUtcOffset();

    // Local time minus UTC at `instant`. A Utc instant is looked up directly;
    // a Local or Unspecified one is read as a local clock reading (in a
    // daylight-saving change, the offset found from the standard one wins).
    static TimeSpan UtcOffset(DateTime instant);
};

class SystemWallClock final : public WallClock {
public:
    DateTime UtcNow() const override;
};

// Calendar time that moves only when told to: Set, Advance, or, once
// following, with the player's clock (so Step(dt) moves it by dt). Safe to
// read from any thread; following reads the player's clock unguarded, which
// only the main thread advances.
class ManualWallClock final : public WallClock {
public:
    // A Local or Unspecified start counts as local time, as ToUniversalTime has it.
    explicit ManualWallClock(DateTime start);

    DateTime UtcNow() const override;
    void Set(DateTime instant);
    void Advance(TimeSpan span);
    // Adds the player's clock progress from this call on; stopping keeps the
    // time reached. Call again after the player switches clocks.
    void FollowPlayerClock(bool follow = true);

private:
    std::int64_t NowTicksLocked() const;

    mutable std::mutex mutex_;
    std::int64_t baseTicks_ = 0;
    bool following_ = false;
    double anchorSeconds_ = 0.0;
};

}  // namespace engine
