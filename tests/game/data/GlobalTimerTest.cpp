/*
 * Checks the game's clock service: events at second, minute, hour and day changes, named
 * stopwatches, and conversions between dates, stamps and display texts. The tests set a
 * controllable clock, let it follow the stepped player where time has to pass, and call the
 * timer's update themselves. Init reads the current time, so the clock has to be set before it.
 * Stopwatches that are stopped go into the saved data, so those tests start a run first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameDataTest.h"
#include "game/data/records/BiReportData.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

class GlobalTimerTest : public qmtest::GameDataTest {
protected:
    void At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
        clock->Set(DateTime(year, month, day, hour, minute, second, ms, DateTimeKind::Local));
    }
};

TEST_F(GlobalTimerTest, CrossingMidnightRaisesEachEventOnceInOrder) {
    // Starting half a second before midnight, one second of frames ends at 0:00:00.5. One second
    // boundary is crossed, well away from both ends, so rounding in the frame times cannot change
    // the count.
    At(2026, 3, 5, 23, 59, 59, 500);
    auto& timer = GlobalTimer::Instance();
    timer.Init();
    std::vector<std::string> seen;
    timer.SecondTimeAction.Add([&] { seen.push_back("second"); });
    timer.MinuteTimeAction.Add([&] { seen.push_back("minute"); });
    timer.HourTimeAction.Add([&] { seen.push_back("hour"); });
    timer.NewDayAction.Add([&] { seen.push_back("day"); });

    clock->FollowPlayerClock();
    for (int frame = 0; frame < 60; ++frame) {  // one second of frames
        Step(1.0 / 60.0);
        timer.Update();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"second", "minute", "hour", "day"}));
    // After the change to March 6 the target is already the following midnight.
    EXPECT_EQ(timer.TargetTime(), DateTime(2026, 3, 7));

    // The next second raises the second event alone.
    seen.clear();
    Step(1.0);
    timer.Update();
    EXPECT_EQ(seen, std::vector<std::string>{"second"});
}

TEST_F(GlobalTimerTest, AnHourChangeWithinTheDayRaisesNoNewDay) {
    // One second before 10:00, so the hour changes while the date stays the same.
    At(2026, 3, 5, 9, 59, 59);
    auto& timer = GlobalTimer::Instance();
    timer.Init();
    int days = 0, hours = 0;
    timer.HourTimeAction.Add([&] { ++hours; });
    timer.NewDayAction.Add([&] { ++days; });
    clock->Advance(TimeSpan::FromSeconds(1));
    timer.Update();
    EXPECT_EQ(hours, 1);
    EXPECT_EQ(days, 0);
}

TEST_F(GlobalTimerTest, AStopwatchCountsAcrossAPauseWithoutThePausedTime) {
    StartRun();
    auto& timer = GlobalTimer::Instance();
    clock->FollowPlayerClock();
    timer.AddOrUpdateTimer("guide");
    Step(10.0);
    EXPECT_EQ(timer.GetDeltaTime("guide"), TimeSpan::FromSeconds(10));

    timer.SaveAndRemoveAllTimers();  // pause
    // Saving empties the running list, so the 30 seconds that follow are counted by nobody.
    EXPECT_TRUE(timer.TimerDic().empty());
    Step(30.0);
    timer.GetAndRestartAllTimers();  // resume
    Step(5.0);

    // 10 seconds before the pause plus 5 after it. Reading this way also clears the saved value,
    // as the last check shows.
    EXPECT_EQ(timer.GetAndDeleteDeltaTime("guide"), TimeSpan::FromSeconds(15));
    EXPECT_TRUE(timer.TimerDic().empty());
    EXPECT_EQ(DataCenter::Instance().BiReportData().GetGuideTimer("guide"), 0);
}

TEST_F(GlobalTimerTest, AStoppedStopwatchSurvivesARestartOfTheGame) {
    StartRun();
    clock->FollowPlayerClock();
    GlobalTimer::Instance().AddOrUpdateTimer("g");
    Step(4.0);
    GlobalTimer::Instance().SaveAndRemoveAllTimers();
    EndFrame();
    StartRun();
    // Drops the timer object, so the 4 seconds can come back from the saved data alone. The
    // reference is taken afterwards, because it has to name the new instance.
    GlobalTimer::Instance().Deinit();
    auto& timer = GlobalTimer::Instance();
    timer.GetAndRestartAllTimers();
    Step(2.0);
    EXPECT_EQ(timer.GetAndDeleteDeltaTime("g"), TimeSpan::FromSeconds(6));
}

TEST_F(GlobalTimerTest, AnUnknownStopwatchReadsZeroAndSaysSo) {
    StartRun();
    qmtest::LogCapture log;
    EXPECT_EQ(GlobalTimer::Instance().GetDeltaTime("nope"), TimeSpan::Zero());
    EXPECT_TRUE(log.Contains("The TimerDic not Contains key == nope"));
}

// The suffix follows the last digit, as in 21st, 22nd and 23rd, except for 11 to 13, which take
// th.
TEST_F(GlobalTimerTest, DaySuffixesFollowEnglish) {
    struct Case {
        int day;
        const char* suffix;
    } cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"},
                 {13, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"}};
    for (const auto& c : cases) EXPECT_EQ(GlobalTimer::GetDaySuffix(c.day), c.suffix) << c.day;
}

TEST_F(GlobalTimerTest, DateTexts) {
    auto stamp = [](int y, int m, int d) {
        return GlobalTimer::GetTimestamp(DateTime(y, m, d, 10, 0, 0, DateTimeKind::Local));
    };
    EXPECT_EQ(GlobalTimer::GetQuoteTimeStr(stamp(2026, 3, 5)), "March 5th, 2026");
    EXPECT_EQ(GlobalTimer::GetQuoteTimeStr(stamp(2026, 3, 22)), "March 22nd, 2026");
    EXPECT_EQ(GlobalTimer::GetQuoteTimeStr(stamp(2025, 12, 31)), "December 31st, 2025");
    // The two daily texts take no date and read the current clock, so it has to be set first.
    At(2026, 3, 21, 8);
    EXPECT_EQ(GlobalTimer::GetDailyTimeStr(), "March 21st");
    EXPECT_EQ(GlobalTimer::GetDailyLevelTimeStr(), "Mar 21st");
}

TEST_F(GlobalTimerTest, TimestampsAndDayStamps) {
    EXPECT_EQ(GlobalTimer::GetTimestamp(DateTime(2026, 3, 5, 0, 0, 0, DateTimeKind::Utc)), "1772668800");
    // A date without a time zone is taken as UTC here, so one day after the start of 1970 gives
    // 86400 wherever the test runs.
    EXPECT_EQ(GlobalTimer::GetTimestampLong(DateTime(1970, 1, 2)), 86400);
    EXPECT_EQ(GlobalTimer::GetDateTimeForTimestamp(std::int64_t{86400}), DateTime(1970, 1, 2));
    EXPECT_EQ(GlobalTimer::GetDateTimeForTimestamp(std::string("1772668800")), DateTime(2026, 3, 5));
    // Text that is not a number falls back to the current time. The comparison holds because the
    // test clock does not move between the two calls.
    EXPECT_EQ(GlobalTimer::GetDateTimeForTimestamp(std::string("soon")), DateTime::Now());

    EXPECT_EQ(GlobalTimer::GetCustomTimestampFormDateTime(DateTime(2025, 1, 1)), 33);
    EXPECT_EQ(GlobalTimer::GetDateTimeFromCustomTimestamp(33), DateTime(2025, 1, 1));
    // The last day that fits: the compact stamp covers the years 2025 to 2152, and a date on
    // either side throws instead of wrapping.
    auto stamp = GlobalTimer::GetCustomTimestampFormDateTime(DateTime(2152, 12, 31));
    EXPECT_EQ(GlobalTimer::GetDateTimeFromCustomTimestamp(stamp), DateTime(2152, 12, 31));
    EXPECT_THROW(GlobalTimer::GetCustomTimestampFormDateTime(DateTime(2153, 1, 1)), std::out_of_range);
    EXPECT_THROW(GlobalTimer::GetCustomTimestampFormDateTime(DateTime(2024, 12, 31)), std::out_of_range);

    // Two hours apart but on neighbouring dates, so this counts as consecutive: calendar days are
    // compared, not elapsed time. February has 28 days in 2026.
    EXPECT_TRUE(GlobalTimer::CheckDayIsContinuousDay(DateTime(2026, 3, 1, 1, 0, 0), DateTime(2026, 2, 28, 23, 0, 0)));
    EXPECT_FALSE(GlobalTimer::CheckDayIsContinuousDay(DateTime(2026, 3, 2), DateTime(2026, 2, 28)));
    EXPECT_EQ(GlobalTimer::GetTwoLetterWeekday(DateTime(2026, 3, 5)), "Th");
}

TEST_F(GlobalTimerTest, Countdowns) {
    // The week turns at midnight before Monday, so at that very moment a full seven days remain,
    // not zero.
    At(2026, 3, 2);  // a Monday
    EXPECT_EQ(GlobalTimer::GetTimeStringUntilNextWeek(), "07d 00h");
    At(2026, 3, 8, 23, 30);  // Sunday night
    EXPECT_EQ(GlobalTimer::GetTimeStringUntilNextWeek(), "30m 00s");
    At(2026, 3, 8, 20, 15);
    EXPECT_EQ(GlobalTimer::GetTimeStringUntilNextWeek(), "03h 45m");
    EXPECT_EQ(GlobalTimer::GetCountdownToTomorrow(), "03h 45m");
    At(2026, 3, 8, 23, 59, 30);
    EXPECT_EQ(GlobalTimer::GetCountdownToTomorrow(), "00m 30s");
    // The half minute is dropped, not rounded up.
    EXPECT_EQ(GlobalTimer::GetCountdownForMinutes(DateTime::Now().AddMinutes(90.5)), "90mins");
    // Only the time of day of the argument matters. At 23:59:30, 23:59:40 is still to come today,
    // while 8:00 has passed and moves to March 9.
    EXPECT_EQ(GlobalTimer::GetNextTriggerTime(DateTime(2000, 1, 1, 23, 59, 40)), DateTime(2026, 3, 8, 23, 59, 40));
    EXPECT_EQ(GlobalTimer::GetNextTriggerTime(DateTime(2000, 1, 1, 8, 0, 0)), DateTime(2026, 3, 9, 8, 0, 0));
    // The remaining time runs from the clock's 23:59:30 to midnight.
    GlobalTimer::Instance().Init();
    EXPECT_EQ(GlobalTimer::Instance().RemainingTime(), TimeSpan::FromSeconds(30));
}

}  // namespace
