/*
 * Groups int counters that all start at 0, lists them for the generic record code and compares two
 * sets field by field.
 */
#pragma once
#include "engine/core/Record.h"

// One day's counts for the user-value report.
struct UserValueStruct {
    int day_diff = 0;
    int event_count = 0;
    int event_distinct_count = 0;
    int target_word_swipe_cnt = 0;
    int invalid_swipe_cnt = 0;
    int bonus_word_swipe_cnt = 0;
    int game_win_cnt = 0;

    QM_FIELDS(UserValueStruct, day_diff, event_count, event_distinct_count, target_word_swipe_cnt, invalid_swipe_cnt,
              bonus_word_swipe_cnt, game_win_cnt)
    friend bool operator==(const UserValueStruct&, const UserValueStruct&) = default;
};
