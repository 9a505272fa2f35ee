#pragma once
#include <string>
#include <vector>

#include "game/data/records/BadgeData.h"

// One country of badges: up to four background sets, fewer when the
// country is cut short at the level cap.
struct BadgeCountryData {
    static constexpr int MaxBadges = 4;

    int id = 0;
    bool isUnlock = false;
    bool isTargetLock = false;
    int lowerLevel = 0;
    int upperLevel = 0;
    std::string country;
    std::vector<BadgeData> badges;
};
