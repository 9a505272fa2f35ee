/*
 * Holds the calendar's arithmetic, free of any scene object: which months to show, how tall a
 * month is, and where its streak lines run. StreakDaysInMonth cuts the stored tick ranges down to
 * day numbers within one month, and Lines turns those into cell stretches that never cross a row.
 * Cells count from the Sunday of the first row.
 */
#include "game/features/StreakMonth.h"

#include <algorithm>

namespace StreakMonth {

engine::DateTime StartDate() { return engine::DateTime(2025, 6, 1); }

std::vector<MonthDataModel> MonthItems(engine::DateTime start, engine::DateTime end) {
    std::vector<MonthDataModel> items;
    // Starting from day 1 keeps the first month whole: 15 June to 1 August gives June, July and
    // August.
    engine::DateTime d(start.Year(), start.Month(), 1);
    while (d <= end) {
        items.push_back({d.Year(), d.Month()});
        d = d.Month() == 12 ? engine::DateTime(d.Year() + 1, 1, 1) : engine::DateTime(d.Year(), d.Month() + 1, 1);
    }
    return items;
}

int Rows(int year, int month) {
    const int days = engine::DateTime::DaysInMonth(year, month);
    const int offset = static_cast<int>(engine::DateTime(year, month, 1).DayOfWeek());
    // Adding 6 rounds up: 31 days after 5 empty cells give 42 / 7 = 6 rows.
    return (days + offset + 6) / 7;
}

float PanelHeight(int year, int month, const MonthViewParams& params) {
    const int rows = Rows(year, month);
    return params.DayGridSize * static_cast<float>(rows) + params.DayGridYSpace * static_cast<float>(rows - 1);
}

std::vector<StreakDay> StreakDaysInMonth(engine::DateTime begin, engine::DateTime end,
                                         const std::map<std::int64_t, std::int64_t>& records) {
    std::vector<StreakDay> runs;
    const std::int64_t first = begin.Date().Ticks();
    const std::int64_t last = end.Date().Ticks();
    for (const auto& [startTicks, endTicks] : records) {
        if (endTicks < startTicks) continue;  // damaged run
        if (endTicks < first || startTicks > last) continue;
        // A run that reaches past the month is cut to its first or last day.
        const auto from = startTicks <= first ? begin : engine::DateTime(startTicks, engine::DateTimeKind::Local);
        const auto to = endTicks >= last ? end : engine::DateTime(endTicks, engine::DateTimeKind::Local);
        runs.push_back({from.Day(), to.Day()});
    }
    // Lines walks the runs once alongside the days, so they must be in order of start day.
    std::sort(runs.begin(), runs.end(), [](const StreakDay& a, const StreakDay& b) { return a.StartDay < b.StartDay; });
    return runs;
}

std::vector<Line> Lines(int year, int month, const std::vector<StreakDay>& runs) {
    std::vector<Line> lines;
    const int days = engine::DateTime::DaysInMonth(year, month);
    const int offset = static_cast<int>(engine::DateTime(year, month, 1).DayOfWeek());
    int open = -1;
    auto close = [&](int lastCell) {
        if (open < 0) return;
        if (lastCell > open) lines.push_back({open, lastCell - open + 1});
        open = -1;
    };
    std::size_t next = 0;
    // Day 100 lies beyond any month, so this stand-by run matches no day.
    StreakDay run = runs.empty() ? StreakDay{100, 100} : runs[0];
    for (int i = offset; i < days + offset; ++i) {
        const int n = i - offset + 1;
        if (n < run.StartDay || n > run.EndDay) {
            close(i - 1);
        } else {
            if (open < 0) open = i;
            // Closes at Saturday. With offset 5, days 1 to 4 fill cells 5 to 8 and give two lines,
            // 5-6 and 7-8.
            if (i % 7 == 6) close(i);
        }
        // Moving on does not close the line, so a run starting the next day continues it within
        // the row.
        if (n >= run.EndDay) run = ++next < runs.size() ? runs[next] : StreakDay{100, 100};
    }
    close(days + offset - 1);
    return lines;
}

float LineWidth(int cells, const MonthViewParams& params) {
    // Reaches from the first dot's outer edge to the last one's: 3 cells of 100, gaps of 20 and
    // dots of 80 give 40 + 300 - 20 = 320.
    const float k = static_cast<float>(cells);
    return params.DayGridXSpace * (k - 1) + params.DayGridSize * k - (params.DayGridSize - params.DayDotSize);
}

}  // namespace StreakMonth
