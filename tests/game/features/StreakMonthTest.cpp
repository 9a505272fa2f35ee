#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "game/features/StreakMonth.h"
#include "game/features/UIStreakView.h"

namespace {

using engine::DateTime;

std::map<std::int64_t, std::int64_t> Runs(std::initializer_list<std::pair<DateTime, DateTime>> runs) {
    std::map<std::int64_t, std::int64_t> records;
    for (const auto& [a, b] : runs) records[a.Ticks()] = b.Ticks();
    return records;
}

TEST(StreakMonthTest, TheMonthsRunFromJuneTwentyTwentyFiveAndNeverBeforeIt) {
    const auto start = StreakMonth::StartDate();
    EXPECT_EQ(start, DateTime(2025, 6, 1));
    // A clock before June 2025 is taken as the start: one month.
    const auto one = StreakMonth::MonthItems(start, DateTime(2025, 6, 20));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Year, 2025);
    EXPECT_EQ(one[0].Month, 6);
    const auto many = StreakMonth::MonthItems(start, DateTime(2026, 2, 20));
    ASSERT_EQ(many.size(), 9u);
    EXPECT_EQ(many.back().Year, 2026);
    EXPECT_EQ(many.back().Month, 2);
}

TEST(StreakMonthTest, ASaturdayStartedLongMonthNeedsSixRows) {
    // March 2025 starts on a Saturday and has 31 days.
    ASSERT_EQ(DateTime(2025, 3, 1).DayOfWeek(), engine::DayOfWeek::Saturday);
    EXPECT_EQ(StreakMonth::Rows(2025, 3), 6);
    EXPECT_FLOAT_EQ(StreakMonth::PanelHeight(2025, 3, {}), 525);
    EXPECT_EQ(StreakMonth::Rows(2026, 2), 4);  // February 2026 starts on a Sunday
}

TEST(StreakMonthTest, RunsAreClippedToTheMonthAndDamagedOnesSkipped) {
    const DateTime begin(2025, 7, 1), end(2025, 7, 31);
    const auto runs = StreakMonth::StreakDaysInMonth(
        begin, end,
        Runs({{DateTime(2025, 6, 28), DateTime(2025, 7, 3)},    // from the month before
              {DateTime(2025, 7, 29), DateTime(2025, 8, 2)},    // still going at the month's end
              {DateTime(2025, 7, 10), DateTime(2025, 7, 10)},   // a lone day
              {DateTime(2025, 7, 20), DateTime(2025, 7, 15)},   // last day before the first
              {DateTime(2025, 5, 1), DateTime(2025, 5, 9)}}));  // outside
    const std::vector<StreakDay> expected{{1, 3}, {10, 10}, {29, 31}};
    EXPECT_EQ(runs, expected);
}

TEST(StreakMonthTest, LinesJoinRunsWithinWeekRowsAndALoneDayHasNone) {
    // July 2025 starts on a Tuesday; the 3rd is a Thursday, the 8th a Tuesday.
    ASSERT_EQ(DateTime(2025, 7, 3).DayOfWeek(), engine::DayOfWeek::Thursday);
    const auto lines = StreakMonth::Lines(2025, 7, {{3, 8}, {12, 12}, {19, 20}, {24, 25}});
    // Thursday to Saturday and Sunday to Tuesday; the lone 12th has none, nor
    // the Saturday 19th and Sunday 20th, each alone in its row.
    const std::vector<StreakMonth::Line> expected{{4, 3}, {7, 3}, {25, 2}};
    EXPECT_EQ(lines, expected);
    EXPECT_FLOAT_EQ(StreakMonth::LineWidth(3, {}), 320);
    EXPECT_FLOAT_EQ(StreakMonth::LineWidth(2, {}), 200);
    // A run to the month's end is closed on its last cell.
    EXPECT_EQ(StreakMonth::Lines(2025, 7, {{30, 31}}), (std::vector<StreakMonth::Line>{{31, 2}}));
}

TEST(StreakMonthTest, TheRewardBarAimsAtTheNextMultipleOfSeven) {
    const struct {
        int count, target;
        float bar;
    } cases[] = {{0, 7, 0}, {6, 7, 6.0f / 7}, {7, 14, 0.5f}, {13, 14, 13.0f / 14}, {14, 21, 0.6f}, {15, 21, 0.6f + 0.4f / 7}};
    for (const auto& c : cases) {
        const auto r = UIStreakView::CalculateReward(c.count);
        EXPECT_EQ(r.Target, c.target) << c.count;
        EXPECT_NEAR(r.Bar, c.bar, 1e-6) << c.count;
    }
}

}  // namespace
