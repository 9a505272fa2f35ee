/*
 * Gives the classic level its own save name; the traits cast to LevelData, so reading and writing
 * both use the shared level fields.
 */
#pragma once
#include "game/data/records/LevelData.h"

// The classic level in play.
class ClassicLevelData : public LevelRecord<ClassicLevelData> {
public:
    static constexpr const char* Name = "ClassicLevelData";
};

template <>
struct SaveValueTraits<ClassicLevelData> {
    static SaveTree Write(const ClassicLevelData& v) { return WriteSaveValue(static_cast<const LevelData&>(v)); }
    static void Read(const SaveTree& in, ClassicLevelData& v) { ReadSaveValue(in, static_cast<LevelData&>(v)); }
};
