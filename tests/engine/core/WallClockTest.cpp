/*
 * Checks how date and time readings follow a replaceable clock and a replaceable UTC offset. The
 * fixture installs a manual clock and a fixed offset, both shared by the whole process, and takes
 * them out again after each test. Most tests move that clock and compare readings with dates
 * worked out by hand; two go back to the system clock or the system time zone.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/PlayerFixture.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::ManualWallClock;
using engine::TimeSpan;
using engine::WallClock;

namespace {

class WallClockTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();  // a manual player clock at 0
        // A fixed +8 h keeps the results independent of the machine's zone. With the clock at
        // 23:30 UTC on March 5, local time is already 07:30 on March 6, so mixing up the two shows
        // in the date as well.
        WallClock::SetFixedUtcOffset(TimeSpan(8, 0, 0));
        clock_ = std::make_shared<ManualWallClock>(DateTime(2025, 3, 5, 23, 30, 0, DateTimeKind::Utc));
        WallClock::SetCurrent(clock_);
    }
    void TearDown() override {
        // Both settings outlive the fixture unless undone here. The base goes last, in the reverse
        // order of SetUp.
        WallClock::SetCurrent(nullptr);
        WallClock::SetFixedUtcOffset(std::nullopt);
        PlayerTest::TearDown();
    }
    std::shared_ptr<ManualWallClock> clock_;
};

TEST_F(WallClockTest, NowUtcNowAndTodayReadTheInstalledClock) {
    DateTime utc = DateTime::UtcNow();
    // Equality ignores the kind: the expected value here is Unspecified, so the kind needs its own
    // check.
    EXPECT_EQ(utc, DateTime(2025, 3, 5, 23, 30, 0));
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);

    DateTime now = DateTime::Now();
    EXPECT_EQ(now, DateTime(2025, 3, 6, 7, 30, 0));
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2025, 3, 6));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);

    // 07:30 local plus 17 h is 00:30 on March 7, although in UTC it is still March 6.
    clock_->Advance(TimeSpan(17, 0, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2025, 3, 7));

    // A local reading is taken as local time.
    clock_->Set(DateTime(2025, 1, 1, 8, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 1, 1, 0, 0, 0));
}

TEST_F(WallClockTest, FollowsThePlayersClock) {
    clock_->FollowPlayerClock();
    Step(1.5);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 3, 5, 23, 30, 1, 500));
    // A manual advance adds to the time being followed: 1.5 s + 60 s + 0.5 s lead from 23:30:00 to
    // 23:31:02.
    clock_->Advance(TimeSpan(0, 1, 0));
    Step(0.5);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 3, 5, 23, 31, 2));

    clock_->FollowPlayerClock(false);
    Step(10);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 3, 5, 23, 31, 2)) << "stopping keeps the time reached";
}

TEST_F(WallClockTest, SystemClockIsInstalledBack) {
    WallClock::SetCurrent(nullptr);
    auto unixSeconds = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    double before = unixSeconds();
    double read = (DateTime::UtcNow() - DateTime::UnixEpoch()).TotalSeconds();
    double after = unixSeconds();
    // Only the epoch and unit matter here; the margin keeps a loaded machine out of it.
    EXPECT_GT(read, before - 60);
    EXPECT_LT(read, after + 60);
}

TEST_F(WallClockTest, ConversionsUseTheFixedOffset) {
    DateTime utc(2025, 12, 31, 20, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2026, 1, 1, 4, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.ToLocalTime(), local);

    // Unspecified is UTC going to local and local going to UTC.
    DateTime plain(2025, 6, 1, 12, 0, 0);
    EXPECT_EQ(plain.ToLocalTime(), DateTime(2025, 6, 1, 20, 0, 0));
    EXPECT_EQ(plain.ToUniversalTime(), DateTime(2025, 6, 1, 4, 0, 0));

    // Past the ends of the range the result is clamped.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
    // Taken as local, the lowest value would lose 8 h and fall below the range.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
    EXPECT_THROW(WallClock::SetFixedUtcOffset(TimeSpan(15, 0, 0)), std::out_of_range);
}

// The system zone with daylight saving, from a POSIX rule so no zone files
// are needed.
TEST_F(WallClockTest, SystemZoneFollowsDaylightSaving) {
    const char* old = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    ::tzset();
    // Drops the +8 h set by SetUp, which would otherwise hide the system zone.
    WallClock::SetFixedUtcOffset(std::nullopt);

    // POSIX counts hours west of UTC as positive, so EST5 means -5 h. The rule starts summer time
    // on the second Sunday of March, the 9th in 2025, and ends it on the first Sunday of November.
    EXPECT_EQ(WallClock::UtcOffset(DateTime(2025, 1, 15, 12, 0, 0, DateTimeKind::Utc)), TimeSpan(-5, 0, 0));
    EXPECT_EQ(WallClock::UtcOffset(DateTime(2025, 7, 15, 12, 0, 0, DateTimeKind::Utc)), TimeSpan(-4, 0, 0));
    EXPECT_EQ(DateTime(2025, 7, 15, 8, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2025, 7, 15, 12, 0, 0));
    EXPECT_EQ(DateTime(2025, 1, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2025, 1, 15, 7, 0, 0));
    // Early on the day summer time starts (2:00 local becomes 3:00).
    EXPECT_EQ(DateTime(2025, 3, 9, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2025, 3, 9, 6, 30, 0));
    // By noon the offset is -4 h, giving 16:00; at 01:30 it was still -5 h, giving 06:30.
    EXPECT_EQ(DateTime(2025, 3, 9, 12, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2025, 3, 9, 16, 0, 0));

    // A failed EXPECT doesn't leave the test, so the zone is still put back. A variable that was
    // unset is removed again instead of being left empty.
    if (saved) {
        ::setenv("TZ", saved->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
