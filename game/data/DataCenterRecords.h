/*
 * Keeps the save records together by value in one object, so that they are created and destroyed
 * as a unit with the DataCenter that points to it.
 */
#pragma once
// What DataCenter owns, for its own source files only.
#include "game/data/DataCenter.h"
#include "game/data/levels/WordMap.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/BiReportData.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/UserData.h"

// The leading colons are needed: DataCenter has methods with the same names, which would hide the
// types in here.
struct DataCenter::Records {
    ::UserData userData;
    ::SettingData settingData;
    ::ClassicLevelData classicLevelData;
    ::DailyChallengeData dailyChallengeData;
    ::DailyChallengeLevelData dailyChallengeLevelData;
    ::GuideSaveData guideSaveData;
    ::BiReportData biReportData;
    ::ActivitySaveData activitySaveData;
};
