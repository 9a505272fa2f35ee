/*
 * Converts word lines to and from the save tree and manages the record of a level in progress.
 * Reset and the setters mark the record dirty so that it gets saved; ResetFields and CopyFrom
 * change it without doing so, which leaves that to their caller.
 */
#include "game/data/LevelData.h"

#include "engine/core/AppInfo.h"

using Gridquest::LevelDataStructure::WordLine;

SaveTree SaveValueTraits<WordLine>::Write(const WordLine& line) {
    SaveTree out = SaveTree::object();
    out["EndPoint1"] = {{"x", line.EndPoint1.x}, {"y", line.EndPoint1.y}};
    out["EndPoint2"] = {{"x", line.EndPoint2.x}, {"y", line.EndPoint2.y}};
    out["Color"] = {{"r", line.Color.r}, {"g", line.Color.g}, {"b", line.Color.b}, {"a", line.Color.a}};
    return out;
}

// Endpoints are required and throw when absent, while the colour is optional. The line is assigned
// only at the very end, so a failed read leaves it as it was.
void SaveValueTraits<WordLine>::Read(const SaveTree& in, WordLine& line) {
    if (!in.is_object()) throw SaveFormatError("expected a word line");
    auto point = [&](const char* name) {
        engine::Vector2Int p;
        auto it = in.find(name);
        if (it == in.end() || !it->is_object()) throw SaveFormatError(std::string("word line without ") + name);
        // A point that lacks one coordinate reads it as 0; only a missing point is an error.
        ReadSaveValue(it->value("x", SaveTree(0)), p.x);
        ReadSaveValue(it->value("y", SaveTree(0)), p.y);
        return p;
    };
    engine::Color32 color;
    if (auto it = in.find("Color"); it != in.end() && it->is_object()) {
        ReadSaveValue(it->value("r", SaveTree(0)), color.r);
        ReadSaveValue(it->value("g", SaveTree(0)), color.g);
        ReadSaveValue(it->value("b", SaveTree(0)), color.b);
        // Without a stored alpha the colour is opaque, whereas the other channels fall back to 0.
        ReadSaveValue(it->value("a", SaveTree(255)), color.a);
    }
    line = WordLine(point("EndPoint1"), point("EndPoint2"), color);
}

// Covers the same fields as CopyFrom, so a new field belongs in both, or it would outlive a reset
// or be lost in a copy.
void LevelData::ResetFields() {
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
    // An emptied record carries the version of the running app, not the one it was saved with.
    Version = engine::AppInfo::Version();
    WordMap.reset();
    WordMapPromptAreaSet.reset();
    TravelKeyWordIndexes.clear();
    ConfusedWordCharIndexes.clear();
}

void LevelData::Reset() {
    ResetFields();
    SetDirty();
}

// Builds each line anew from its endpoints and colour, so nothing else a line may hold is carried
// over.
std::vector<WordLine> LevelData::CopyWordLineList(const std::vector<WordLine>& source) {
    std::vector<WordLine> copy;
    copy.reserve(source.size());
    for (const auto& line : source) copy.emplace_back(line.EndPoint1, line.EndPoint2, line.Color);
    return copy;
}

void LevelData::CopyFrom(const LevelData& other) {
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

// Leaves found words, hints and counters alone, so a fresh start on another level needs a Reset
// first. An absent map or area set clears the old one.
void LevelData::SetLevelID(int id, std::optional<std::string> wordMap, std::optional<std::string> promptAreaSet) {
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
    // Without a version given, the record takes that of the running app.
    Version = version ? *version : engine::AppInfo::Version();
    SetDirty();
}

// Appends to indexes without clearing it, in the order the words were found. Lines that match no
// prompt word come back negative and are skipped, so the result can be shorter than
// FoundWordLines.
void LevelData::GetFoundPromptWordIndexesInWordMap(const Gridquest::LevelDataStructure::WordMap& wordMap,
                                                   std::vector<int>& indexes) const {
    for (const auto& line : FoundWordLines) {
        int index = wordMap.GetPromptWordIndexByWordLine(line);
        if (index >= 0) indexes.push_back(index);
    }
}
