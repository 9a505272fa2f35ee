#pragma once

enum class DailyTaskRewardType {
    Coin = 1,
    NewPlaceCoin = 2,
    Hint = 3,
    Fan = 4,
    lightning = 5,
};

// Whether `value` names one of the reward types.
constexpr bool IsDailyTaskRewardType(int value) { return value >= 1 && value <= 5; }
