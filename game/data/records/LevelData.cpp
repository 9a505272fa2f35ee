/*
 * Resets, copies and updates the saved state of a level in play. ResetFields and CopyFrom leave
 * the dirty mark alone, because LevelRecord uses them to fill newly made records; Reset and the
 * setters mark the record for saving. The field lists in ResetFields and CopyFrom are written out
 * by hand, so a new field has to be added to both.
 */
#include "game/data/records/LevelData.h"

#include <stdexcept>

#include "engine/core/AppInfo.h"

using Gridquest::LevelDataStructure::WordLine;

void LevelData::ResetFields() {
    // No level is loaded while the id is -1.
    LevelID = -1;
    FoundWordLines.clear();
    FoundBonusWords.clear();
    HintWordLines.clear();
    HintColorIndex.clear();
    UsedColorSequenceIndexes.clear();
    CelebrationCount = 0;
    Reversed = false;
    TotalPlayTime = 0;
    TotalSwipeTimes = 0;
    InvalidSwipeTimes = 0;
    TotalHintCount = 0;
    TotalRotateCount = 0;
    // Stamps the running app's version, so a fresh record tells which version began it.
    Version = engine::AppInfo::Version();
    // An absent map is a null optional, which differs from an empty text.
    WordMap.reset();
    WordMapPromptAreaSet.reset();
    TravelKeyWordIndexes.clear();
    ConfusedWordCharIndexes.clear();
}

// For a record already in use: the same defaults as a fresh one, plus the dirty mark.
void LevelData::Reset() {
    ResetFields();
    SetDirty();
}

std::vector<WordLine> LevelData::CopyWordLineList(const std::vector<WordLine>& source) {
    std::vector<WordLine> copy;
    copy.reserve(source.size());
    // New lines from the end points and colour; the cached points are rebuilt on use.
    for (const auto& line : source) {
        auto& added = copy.emplace_back(line.EndPoint1, line.EndPoint2);
        added.Color = line.Color;
    }
    return copy;
}

void LevelData::CopyFrom(const LevelData& other) {
    // A field left out here would keep its default in the copies CopyTo makes.
    LevelID = other.LevelID;
    FoundWordLines = CopyWordLineList(other.FoundWordLines);
    FoundBonusWords = CopyList(other.FoundBonusWords);
    HintWordLines = CopyWordLineList(other.HintWordLines);
    HintColorIndex = CopyList(other.HintColorIndex);
    UsedColorSequenceIndexes = CopyList(other.UsedColorSequenceIndexes);
    CelebrationCount = other.CelebrationCount;
    Reversed = other.Reversed;
    TotalPlayTime = other.TotalPlayTime;
    TotalSwipeTimes = other.TotalSwipeTimes;
    InvalidSwipeTimes = other.InvalidSwipeTimes;
    TotalHintCount = other.TotalHintCount;
    TotalRotateCount = other.TotalRotateCount;
    Version = other.Version;
    WordMap = other.WordMap;
    WordMapPromptAreaSet = other.WordMapPromptAreaSet;
    TravelKeyWordIndexes = CopyList(other.TravelKeyWordIndexes);
    ConfusedWordCharIndexes = CopyList(other.ConfusedWordCharIndexes);
}

void LevelData::SetLevelID(int id, std::optional<std::string> wordMap, std::optional<std::string> promptAreaSet) {
    // Only the id and the two map texts change; found words, hints and counters stay, so starting
    // a level afresh needs Reset first.
    LevelID = id;
    WordMap = std::move(wordMap);
    WordMapPromptAreaSet = std::move(promptAreaSet);
    SetDirty();
}

void LevelData::SetWordMap(std::optional<std::string> wordMap, std::optional<std::string> promptAreaSet) {
    WordMap = std::move(wordMap);
    WordMapPromptAreaSet = std::move(promptAreaSet);
    SetDirty();
}

void LevelData::SetVersion(const std::optional<std::string>& version) {
    Version = version ? *version : engine::AppInfo::Version();
    SetDirty();
}

::Version LevelData::GetVersion() const {
    try {
        // The leading colons are needed because the member string Version hides the class of that
        // name.
        return ::Version(Version);
    } catch (const std::invalid_argument&) {
        return ::Version::Default();
    }
}

void LevelData::GetFoundPromptWordIndexesInWordMap(const Gridquest::LevelDataStructure::WordMap& wordMap,
                                                   std::vector<int>& indexes) const {
    // The output list is not cleared first, so earlier entries stay. Indexes follow the order in
    // which the lines were found, and a line with a negative index is skipped.
    for (const auto& line : FoundWordLines) {
        int index = wordMap.GetPromptWordIndexByWordLine(line);
        if (index >= 0) indexes.push_back(index);
    }
}
