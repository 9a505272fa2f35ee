#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

// One month page of the streak calendar.
struct MonthDataModel {
    int Year = 0;
    int Month = 0;
};

// The calendar's layout values.
struct MonthViewParams {
    float DayGridSize = 100;
    float DayDotSize = 80;
    float DayGridYSpace = -15;
    float DayGridXSpace = 20;
    engine::Color NormalDayColor = engine::Color(0, 0, 0, 1);
    engine::Color StreakDayColor = engine::Color(1, 1, 1, 1);
    engine::Color TodayNoStreakColor = engine::Color(1, 1, 1, 1);
};

// A run of streak days within one month, by day number.
struct StreakDay {
    int StartDay = 0;
    int EndDay = 0;
    bool operator==(const StreakDay&) const = default;
};

// The month arithmetic of the streak calendar, apart from its pages.
namespace StreakMonth {

// The first date the calendar shows.
engine::DateTime StartDate();
// The months from `start`'s to `end`'s, inclusive.
std::vector<MonthDataModel> MonthItems(engine::DateTime start, engine::DateTime end);
// Week rows of a month whose first column is Sunday.
int Rows(int year, int month);
float PanelHeight(int year, int month, const MonthViewParams& params);
// The stored runs (first-day ticks -> last-day ticks) that touch the month,
// clipped to it and sorted; a run whose last day is before its first is skipped.
std::vector<StreakDay> StreakDaysInMonth(engine::DateTime begin, engine::DateTime end,
                                         const std::map<std::int64_t, std::int64_t>& records);
// A drawn line: its first cell position and how many cells it spans (2 or more).
struct Line {
    int StartCell = 0;
    int Cells = 0;
    bool operator==(const Line&) const = default;
};
// The lines joining the runs' consecutive days within each week row.
std::vector<Line> Lines(int year, int month, const std::vector<StreakDay>& runs);
float LineWidth(int cells, const MonthViewParams& params);

}  // namespace StreakMonth
