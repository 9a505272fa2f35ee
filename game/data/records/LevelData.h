#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/saves/SaveData.h"
#include "game/data/config/Version.h"
#include "game/data/levels/WordLine.h"
#include "game/data/levels/WordMap.h"

// The saved state of a level in play; the classic and the daily-challenge
// records share it.
class LevelData : public SaveData {
public:
    using WordLine = Gridquest::LevelDataStructure::WordLine;

    int LevelID = -1;
    std::vector<WordLine> FoundWordLines;
    std::vector<std::string> FoundBonusWords;
    std::vector<WordLine> HintWordLines;
    std::vector<int> HintColorIndex;
    std::vector<int> UsedColorSequenceIndexes;
    int CelebrationCount = 0;
    bool Reversed = false;
    float TotalPlayTime = 0;
    int TotalSwipeTimes = 0;
    int InvalidSwipeTimes = 0;
    int TotalHintCount = 0;
    int TotalRotateCount = 0;
    std::string Version;                              // the app's version when reset
    std::optional<std::string> WordMap;               // the level's map in saved-map text form
    std::optional<std::string> WordMapPromptAreaSet;  // the prompt area's saved form
    std::vector<int> TravelKeyWordIndexes;
    std::vector<int> ConfusedWordCharIndexes;

    QM_FIELDS(LevelData, LevelID, FoundWordLines, FoundBonusWords, HintWordLines, HintColorIndex,
              UsedColorSequenceIndexes, CelebrationCount, Reversed, TotalPlayTime, TotalSwipeTimes, InvalidSwipeTimes,
              TotalHintCount, TotalRotateCount, Version, WordMap, WordMapPromptAreaSet, TravelKeyWordIndexes,
              ConfusedWordCharIndexes)

    std::string Key() const override { return "LevelData"; }
    std::string FileName() const override { return "LevelData.bin"; }
    // A level record's default: no level, empty lists, the app's version.
    void Reset() override;

    void CopyFrom(const LevelData& other);
    void SetLevelID(int id, std::optional<std::string> wordMap, std::optional<std::string> promptAreaSet);
    void SetWordMap(std::optional<std::string> wordMap, std::optional<std::string> promptAreaSet);
    // Null stands for the app's version.
    void SetVersion(const std::optional<std::string>& version);
    // The stored version; a record without a readable one counts as the default.
    ::Version GetVersion() const;
    // Appends each found line's prompt-word index in `wordMap` that is 0 or more.
    void GetFoundPromptWordIndexesInWordMap(const Gridquest::LevelDataStructure::WordMap& wordMap,
                                            std::vector<int>& indexes) const;
    // Level play writes the fields above directly as it goes and marks the
    // record for the next save.
    void MarkDirty() { SetDirty(); }
    void SetFoundWordLines(std::vector<WordLine> lines) {
        FoundWordLines = std::move(lines);
        SetDirty();
    }

protected:
    LevelData() = default;
    void ResetFields();
    static std::vector<WordLine> CopyWordLineList(const std::vector<WordLine>& source);
};

// The plumbing of the two level records; their default is a fresh reset
// record each time.
template <typename Derived>
class LevelRecord : public LevelData {
public:
    std::unique_ptr<SaveData> CopyTo() const override {
        auto copy = std::make_unique<Derived>();
        copy->CopyFrom(*this);
        return copy;
    }
    std::string Key() const override { return std::string(Derived::Name); }
    std::string FileName() const override { return std::string(Derived::Name) + ".bin"; }
    std::unique_ptr<SaveData> GetDefaultData() const override {
        auto fresh = std::make_unique<Derived>();
        fresh->ResetFields();
        return fresh;
    }
    SaveTree ToTree() const override { return WriteSaveValue(static_cast<const LevelData&>(*this)); }
};
