/*
 * Checks DateTime from both ends: calendar fields must give the expected tick count, and the same
 * count must give the fields back. Later tests build on that, comparing the results of arithmetic
 * with dates constructed from fields. Because equality ignores the kind, tests that care about it
 * check Kind() separately. The formatting tests share a fixture that pins WallClock's process-wide
 * UTC offset, so the text of local times does not depend on the machine. Invalid dates, results
 * outside years 1 to 9999 and bad format strings must throw, not clamp or wrap.
 */
#include "engine/core/DateTime.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/WallClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

// Runs both directions separately: the fields go through the constructor to ticks, and a second
// object built from the ticks alone is read back. An error that cancels itself out in a round trip
// would still miss the literal tick count.
TEST(DateTimeTest, KnownDatesHaveTheirTicksAndFields) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        std::int64_t ticks;
        DayOfWeek weekday;
        int dayOfYear;
    };
    // The rows sit at calendar edges: the first and last day, 29 February, and 1 March of a leap
    // year. For 1600-03-01 the day of the year is 31 + 29 + 1 = 61, while 2025-03-05 gives 31 + 28
    // + 5 = 64.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 0, 621355968000000000, DayOfWeek::Thursday, 1},
        {1600, 3, 1, 0, 0, 0, 0, 504646848000000000, DayOfWeek::Wednesday, 61},
        {2000, 2, 29, 12, 0, 0, 0, 630874224000000000, DayOfWeek::Tuesday, 60},
        {2025, 1, 1, 0, 0, 0, 0, 638712864000000000, DayOfWeek::Wednesday, 1},
        {2025, 3, 5, 14, 7, 9, 123, 638767804291230000, DayOfWeek::Wednesday, 64},
        {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        DateTime built(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(built.Ticks(), c.ticks);
        DateTime read(c.ticks);
        EXPECT_EQ(read.Year(), c.y);
        EXPECT_EQ(read.Month(), c.mo);
        EXPECT_EQ(read.Day(), c.d);
        EXPECT_EQ(read.Hour(), c.h);
        EXPECT_EQ(read.Minute(), c.mi);
        EXPECT_EQ(read.Second(), c.s);
        EXPECT_EQ(read.Millisecond(), c.ms);
        EXPECT_EQ(read.DayOfWeek(), c.weekday);
        EXPECT_EQ(read.DayOfYear(), c.dayOfYear);
    }
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    // A tick is 100 ns, so a millisecond holds 10000 of them. The greatest value is therefore 9999
    // ticks past the last whole millisecond, one tick before year 10000.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999);
    EXPECT_EQ(DateTime::UnixEpoch().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    // 1600 and 2000 divide by 400 and are leap years. 1700, 1900 and 2100 divide by 100 but not by
    // 400, so they are not, although they divide by 4.
    for (int year : {4, 1600, 2000, 2024, 2028}) EXPECT_TRUE(DateTime::IsLeapYear(year)) << year;
    for (int year : {1, 1700, 1900, 2025, 2100}) EXPECT_FALSE(DateTime::IsLeapYear(year)) << year;
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2025, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2025, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2025, 12), 31);
    EXPECT_THROW(DateTime::DaysInMonth(2025, 13), std::out_of_range);
    EXPECT_THROW(DateTime::DaysInMonth(0, 1), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(10000), std::out_of_range);
}

// The day is kept where the target month has it and otherwise lowered to that month's last day,
// never carried into the next month. The -13 row crosses two year ends: twelve months back from
// January 2025 is January 2024, and one more is December 2023.
TEST(DateTimeTest, AddMonthsClampsTheDay) {
    const struct {
        DateTime from;
        int months;
        DateTime to;
    } cases[] = {
        {DateTime(2025, 1, 31), 1, DateTime(2025, 2, 28)},
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2025, 3, 31), -1, DateTime(2025, 2, 28)},
        {DateTime(2025, 5, 31), 1, DateTime(2025, 6, 30)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2025, 1, 15), -13, DateTime(2023, 12, 15)},
        {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.to) << c.from.ToString("o") << " " << c.months;
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));

    // The time of day and the kind must survive the clamp. The kind needs its own check, since the
    // comparison with an unmarked DateTime would pass either way.
    DateTime evening(2025, 1, 31, 21, 45, 30, DateTimeKind::Local);
    DateTime next = evening.AddMonths(1);
    EXPECT_EQ(next, DateTime(2025, 2, 28, 21, 45, 30));
    EXPECT_EQ(next.Kind(), DateTimeKind::Local);
}

TEST(DateTimeTest, ArithmeticAndComparison) {
    DateTime start(2025, 3, 5, 23, 0, 0);
    EXPECT_EQ(start.AddHours(1.5), DateTime(2025, 3, 6, 0, 30, 0));
    // 365 days lead to the same date a year earlier because 29 February 2024 lies before 5 March
    // 2024, outside the span.
    EXPECT_EQ(start.AddDays(-365), DateTime(2024, 3, 5, 23, 0, 0));
    EXPECT_EQ(start.AddMinutes(-61), DateTime(2025, 3, 5, 21, 59, 0));
    // Fractions count down to the tick and are not rounded to milliseconds: 0.0001 s is 100 µs, or
    // 1000 ticks.
    EXPECT_EQ(start.AddSeconds(0.0001).Ticks() - start.Ticks(), 1000);
    EXPECT_EQ(start.AddMilliseconds(1.5).Ticks() - start.Ticks(), 15000);
    // One tick before 23:00:00 is 22:59:59.9999999, so the borrow has to reach the seconds.
    EXPECT_EQ(start.AddTicks(-1).Second(), 59);
    EXPECT_EQ(start + TimeSpan(1, 0, 0), DateTime(2025, 3, 6));
    EXPECT_EQ(DateTime(2025, 3, 6) - start, TimeSpan(1, 0, 0));
    EXPECT_EQ(start - DateTime(2025, 3, 6), TimeSpan(-1, 0, 0));
    EXPECT_EQ(DateTime(2025, 3, 1) - DateTime(2024, 3, 1), TimeSpan::FromDays(365));
    EXPECT_EQ(start.Date(), DateTime(2025, 3, 5));

    // The kind does not take part in comparison.
    DateTime utc(start.Ticks(), DateTimeKind::Utc), local(start.Ticks(), DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_LT(start, start.AddTicks(1));
    EXPECT_EQ(local.Date().Kind(), DateTimeKind::Local);
}

// Covers the ways to leave the range: bad fields, bad tick counts, and arithmetic that starts from
// a valid date.
TEST(DateTimeTest, OutOfRangeThrows) {
    EXPECT_THROW(DateTime(2025, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 0, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), std::out_of_range);
    // A double this large does not fit a 64-bit integer, and converting it would be undefined
    // behaviour, so the range has to be checked before the conversion.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e300), std::out_of_range);
    // Subtracting a negative span moves forward, so this leaves the range at the upper end
    // although it starts from the lowest date.
    EXPECT_THROW(DateTime::MinValue() - TimeSpan::MinValue(), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    // 120000 months are 10000 years, more than the whole range, so no starting date could take
    // this step.
    EXPECT_THROW(DateTime(2025, 1, 1).AddMonths(120001), std::out_of_range);
    EXPECT_THROW(DateTime(2025, 1, 1).AddYears(-2025), std::out_of_range);
    try {
        (void)DateTime::MaxValue().AddSeconds(1);
    } catch (const std::out_of_range& e) {
        // The whole message is compared, so rewording it breaks this test.
        EXPECT_STREQ(e.what(), "The added or subtracted value results in an un-representable DateTime.");
    }
}

// Fixes the UTC offset at +05:30 for each test and clears it afterwards, because the setting is
// static and would otherwise leak into later tests. An offset with a half hour also shows whether
// the minutes are written.
class DateTimeFormatTest : public ::testing::Test {
protected:
    void SetUp() override { engine::WallClock::SetFixedUtcOffset(TimeSpan(5, 30, 0)); }
    void TearDown() override { engine::WallClock::SetFixedUtcOffset(std::nullopt); }
};

// A repeated letter sets the width: for 2025, yyy gives 2025 and yyyyy gives 02025. With 123 ms,
// ff cuts to 12, while FFFF takes 1230 and drops the trailing zero. A percent sign makes a single
// letter a custom specifier, so %d gives 5 where d alone is the short date. Two adjacent quoted
// parts simply join, so 'it''s' gives its.
TEST_F(DateTimeFormatTest, CustomFormats) {
    const DateTime t(2025, 3, 5, 14, 7, 9, 123);
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss.fff", "2025-03-05 14:07:09.123"},
        {"yyyyMMdd_HHmmss", "20250305_140709"},
        {"HH:mm:ss.fff", "14:07:09.123"},
        {"yy y M d H h m s", "25 25 3 5 14 2 7 9"},
        {"yyy yyyyy", "2025 02025"},
        {"MMMM MMM dddd ddd", "March Mar Wednesday Wed"},
        {"hh:mm tt t", "02:07 PM P"},
        {"ff f FFFF", "12 1 123"},
        {"'Day' d \\d \"of\" MMMM", "Day 5 d of March"},
        {"'it''s'", "its"},
        {"%d", "5"},
        {"%M", "3"},
        {" yyyy", " 2025"},
        {"dd/MM g", "05/03 A.D."},
        {"中文 yyyy年", "中文 2025年"},
    };
    for (const auto& c : cases) EXPECT_EQ(t.ToString(c.format), c.text) << c.format;

    // The 12-hour clock has no hour 0: both midnight and noon are written as 12, told apart by AM
    // and PM.
    EXPECT_EQ(DateTime(2025, 3, 5, 0, 5, 0).ToString("h:mm tt"), "12:05 AM");
    EXPECT_EQ(DateTime(2025, 3, 5, 12, 5, 0).ToString("h:mm tt"), "12:05 PM");
    // The milliseconds are zero, so FFF writes nothing and takes the decimal point before it away
    // too.
    EXPECT_EQ(DateTime(2025, 3, 5, 12, 5, 7).ToString("ss.FFF"), "07");
    EXPECT_EQ(DateTime(1, 1, 1).ToString("y yy yyyy"), "1 01 0001");
}

// A format of exactly one letter selects a preset pattern. An empty format and a call without one
// both behave as G. The o form writes seven fraction digits, down to the tick, so 123 ms becomes
// 1230000.
TEST_F(DateTimeFormatTest, StandardFormatsAreEnUs) {
    const DateTime t(2025, 3, 5, 14, 7, 9, 123);
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"d", "3/5/2025"},
        {"D", "Wednesday, March 5, 2025"},
        {"f", "Wednesday, March 5, 2025 2:07 PM"},
        {"F", "Wednesday, March 5, 2025 2:07:09 PM"},
        {"g", "3/5/2025 2:07 PM"},
        {"G", "3/5/2025 2:07:09 PM"},
        {"", "3/5/2025 2:07:09 PM"},
        {"M", "March 5"},
        {"y", "March 2025"},
        {"s", "2025-03-05T14:07:09"},
        {"t", "2:07 PM"},
        {"T", "2:07:09 PM"},
        {"o", "2025-03-05T14:07:09.1230000"},
    };
    for (const auto& c : cases) EXPECT_EQ(t.ToString(c.format), c.text) << c.format;
    EXPECT_EQ(t.ToString(), "3/5/2025 2:07:09 PM");
}

// The o form ends in Z for Utc, in the offset for Local, and in nothing when no kind was given.
TEST_F(DateTimeFormatTest, KindAndOffsetSpecifiers) {
    const DateTime utc(2025, 3, 5, 14, 7, 9, DateTimeKind::Utc);
    const DateTime local(2025, 3, 5, 14, 7, 9, DateTimeKind::Local);
    const DateTime plain(2025, 3, 5, 14, 7, 9);
    EXPECT_EQ(utc.ToString("o"), "2025-03-05T14:07:09.0000000Z");
    EXPECT_EQ(local.ToString("o"), "2025-03-05T14:07:09.0000000+05:30");
    EXPECT_EQ(plain.ToString("o"), "2025-03-05T14:07:09.0000000");
    EXPECT_EQ(local.ToString("z|zz|zzz"), "+5|+05|+05:30");
    EXPECT_EQ(utc.ToString("zzz"), "+00:00");
    // The existing local value prints the new offset, so the offset is looked up when the text is
    // made and is not stored in the DateTime. TearDown clears this value as well.
    engine::WallClock::SetFixedUtcOffset(TimeSpan(-3, 0, 0));
    EXPECT_EQ(local.ToString("zzz K"), "-03:00 -03:00");
}

// Besides unknown single letters, this covers quotes left open, a final backslash with nothing to
// escape, a percent sign without a specifier, and nine f, more than the seven fraction digits a
// tick can fill.
TEST_F(DateTimeFormatTest, BadFormatsThrow) {
    const DateTime t(2025, 3, 5);
    for (const char* format : {"q", "r", "u", "'open", "\"open", "yyyy\\", "%", "%%", "fffffffff"}) {
        EXPECT_THROW((void)t.ToString(format), std::invalid_argument) << format;
    }
}

}  // namespace
