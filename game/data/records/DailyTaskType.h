/*
 * Numbers the four kinds of daily task, starting from 1.
 */
#pragma once

enum class DailyTaskType {
    MainLevel = 1,
    DailyQuote = 2,
    TargetWords = 3,
    NewPlace = 4,
};
