/*
 * Gives the daily-challenge level its own save name; the traits cast to LevelData, so its saved
 * form has the same fields as the classic level's.
 */
#pragma once
#include "game/data/records/LevelData.h"

// The daily-challenge level in play.
class DailyChallengeLevelData : public LevelRecord<DailyChallengeLevelData> {
public:
    static constexpr const char* Name = "DailyChallengeLevelData";
};

template <>
struct SaveValueTraits<DailyChallengeLevelData> {
    static SaveTree Write(const DailyChallengeLevelData& v) { return WriteSaveValue(static_cast<const LevelData&>(v)); }
    static void Read(const SaveTree& in, DailyChallengeLevelData& v) { ReadSaveValue(in, static_cast<LevelData&>(v)); }
};
