#pragma once
#include <string>

// One badge of a country: the levels it spans and its picture.
struct BadgeData {
    int id = 0;
    bool isUnlock = false;
    int startLevel = 0;
    int unlockLevel = 0;
    std::string imgName;
};
