/*
 * Checks durations counted in ticks of 100 ns: how they split into components, totals and text,
 * how fractional units become whole ticks, and which values are refused. The tests build their own
 * spans and share no state, so they can run in any order. Tables hold most of the cases, labelled
 * by text or format when one fails.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

using engine::TimeSpan;

namespace {

TEST(TimeSpanTest, ComponentsTotalsAndDefaultText) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, ms;
        double totalHours;
        const char* text;
    };
    // One argument is a tick count, three are hours, minutes and seconds, and four or five start
    // with days. Units carry, so 90 minutes become 1 h 30 min. A negative span has negative
    // components but one sign in its text: -3 days plus one tick prints as -2.23:59:59.9999999.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4, 500), 1, 2, 3, 4, 500, 26.0 + 3.0 / 60 + 4.5 / 3600, "1.02:03:04.5000000"},
        {TimeSpan(0, 0, 10), 0, 0, 0, 10, 0, 10.0 / 3600, "00:00:10"},
        {TimeSpan(0, 90, 0), 0, 1, 30, 0, 0, 1.5, "01:30:00"},
        {-TimeSpan(0, 90, 0), 0, -1, -30, 0, 0, -1.5, "-01:30:00"},
        {TimeSpan(-3, 0, 0, 0, 0) + TimeSpan(1), -2, -23, -59, -59, -999, -72.0 + 1e-7 / 3600, "-2.23:59:59.9999999"},
        {TimeSpan::FromTicks(1), 0, 0, 0, 0, 0, 1e-7 / 3600, "00:00:00.0000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.ms);
        EXPECT_NEAR(c.span.TotalHours(), c.totalHours, 1e-12);
        EXPECT_EQ(c.span.ToString(), c.text);
    }
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(1.5).TotalMinutes(), 2160.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(2500).TotalSeconds(), 2.5);
}

TEST(TimeSpanTest, FromUnitsRoundToTheNearestTick) {
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.3).Ticks(), 3'000'000);
    // A tick is 0.0001 ms, so this is 0.4 of a tick and rounds to 0.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-1.5).Ticks(), -15'000);
    EXPECT_EQ(TimeSpan::FromHours(25), TimeSpan(1, 1, 0, 0));
    EXPECT_EQ(TimeSpan::FromMinutes(1) + TimeSpan::FromSeconds(30), TimeSpan(0, 1, 30));
    EXPECT_LT(TimeSpan::FromSeconds(59), TimeSpan::FromMinutes(1));
}

TEST(TimeSpanTest, OverflowAndNaNThrow) {
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::out_of_range);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::out_of_range);
    // The lowest value has no positive counterpart in range, so negating it throws instead of
    // wrapping.
    EXPECT_THROW(-TimeSpan::MinValue(), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromDays(INFINITY), std::out_of_range);
    // The day count fits an int, but at 864,000,000,000 ticks a day it comes to about 1.9e21
    // ticks, past a 64-bit count.
    EXPECT_THROW(TimeSpan(2147483647, 0, 0, 0), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::invalid_argument);
    try {
        (void)(TimeSpan::MaxValue() + TimeSpan(1));
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "TimeSpan overflowed because the duration is too long.");
    }
}

TEST(TimeSpanTest, CustomFormats) {
    const TimeSpan span(1, 2, 3, 4, 560);
    // With 560 ms, f prints 5 because extra digits are cut, not rounded, and FFFFFFF prints 56
    // because F drops trailing zeros.
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"hh\\:mm\\:ss", "02:03:04"},
        {"%h", "2"},
        {"d\\.hh\\:mm", "1.02:03"},
        {"dd' days 'h' h'", "01 days 2 h"},
        {"mm\\:ss\\.ff", "03:04.56"},
        {"ss\\.FFFFFFF", "04.56"},
        {"m\\:ss\\.f", "3:04.5"},
        {"c", "1.02:03:04.5600000"},
    };
    for (const auto& c : cases) EXPECT_EQ(span.ToString(c.format), c.text) << c.format;
    // Custom formats print no sign.
    EXPECT_EQ((-span).ToString("hh\\:mm"), "02:03");
    EXPECT_EQ(TimeSpan(0, 0, 4).ToString("s\\.FFF"), "4.");
}

TEST(TimeSpanTest, BadFormatsThrow) {
    for (const char* format : {"hh:mm", "hhh", "x", "g", "fffffffff", "'open", "mm\\", "%", "%x"}) {
        EXPECT_THROW((void)TimeSpan(0, 1, 0).ToString(format), std::invalid_argument) << format;
    }
}

}  // namespace
