/*
 * Declares the state object that one played level is built around, and the interface through which
 * swipe judging, boosters and display code use it. Judging reads it through the ISwipeState
 * overrides, and the Add methods then apply the result. The object owns its map but only points at
 * the saved record, so that record must outlive it. Several vectors depend on each other by
 * position or by map index, and must be changed together.
 */
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/levels/GridquestType.h"
#include "game/data/records/LevelData.h"
#include "game/data/config/ConfigRows.h"
#include "game/data/levels/WordMap.h"
#include "game/puzzle/session/SwipeJudge.h"

// The run-time state of one level: the map, what is found, hinted and fanned,
// the colours of the found lines, travel keys, celebration words and timers.
// Every change that must survive a restart goes into the mode's saved record
// at once.
class LevelRuntimeData : public ISwipeState {
public:
    using WordMap = Gridquest::LevelDataStructure::WordMap;
    using WordLine = Gridquest::LevelDataStructure::WordLine;
    using LineColor = Gridquest::LevelDataStructure::LineColor;
    using PromptAreaSetRow = GameFramework::Config::PromptAreaSetRow;

    LevelRuntimeData(int levelID, LevelMode levelMode);

    int LevelID() const { return _levelID; }
    ::LevelMode LevelMode() const { return _levelMode; }
    // Returns the live map; adding, removing or reordering its Lines would break the indexes
    // stored here.
    WordMap& GetWordMap() { return *_wordMap; }
    const WordMap& GetWordMap() const { return *_wordMap; }
    bool IsNewLevel() const { return _isNewLevel; }
    const std::string& CurrentLevelVersion() const { return _currentLevelVersion; }
    // Empty when neither a saved nor a configured layout exists; travel keys are then picked
    // without rows.
    const std::optional<PromptAreaSetRow>& PromptAreaSet() const { return _promptAreaSet; }

    // Found, hinted, fanned.
    const std::vector<WordLine>& GetFoundAnswerLines() const { return _foundWordLines; }
    const std::vector<WordLine>& GetHintAnswerLines() const { return _hintWordLines; }
    // Entry i is the colour sequence position of hinted line i.
    const std::vector<int>& GetHintColorIndexes() const { return _hintColorIndex; }
    const std::vector<int>& GetFanCharIndexes() const { return _fanedCharsIndexes; }
    const std::vector<std::string>& GetFoundBonusWord() const { return _foundBonusWords; }
    bool IsFoundLine(const WordLine& line) const override;
    // The hinted line that is the same line (either direction), or none.
    const WordLine* FindHintLine(const WordLine& line) const override;
    // Gives -1 when the line has no hint.
    int GetHintColorIndexOf(const WordLine& hintLine) const;
    bool IsFoundBonusWord(const std::string& word) const override;
    bool IsAllAnswerWordFound() const;
    bool HasAnyPromptWordToHint() const;
    bool HasAnyConfusedWordCharToFan() const;

    // Changes made by swipe judging.
    void AddFoundBonusWord(const std::string& word);
    // Pass wasHinted as true for a hinted line, or its hint stays in the list beside the found
    // line.
    void AddFoundAnswerLine(const WordLine& answerLine, bool wasHinted);
    void AddSwipeTimes();
    void AddInvalidSwipeTimes();

    // Boosters.
    std::optional<std::pair<WordLine, std::string>> FindOnePromptWordForHint();
    // Returns only the characters added by this call, not all fanned so far.
    std::vector<int> FindHalfConfusedWordChars();
    void ReverseWordBoard();
    bool IsWordBoardReversed() const { return _isWordBoardReversed; }

    // Colour sequence.
    LineColor GetHighlightColor() const { return GetHighlightColorByIndex(_currentColorSequenceIndex); }
    LineColor GetHighlightColorByIndex(int index) const;
    LineColor GetFinishedHighlightColorByIndex(int index) const;
    // Reads the current position without marking it used.
    LineColor GetFinishedHighlightColor() const { return GetFinishedHighlightColorByIndex(_currentColorSequenceIndex); }
    int CurrentColorSequenceIndex() const { return _currentColorSequenceIndex; }
    const std::vector<int>& UsedColorSequenceIndexes() const { return _usedColorSequenceIndexes; }
    const std::vector<int>& ColorSequence() const { return _colorSequence; }
    // Call before AdvanceColorSequenceIndex, as it records the position held at that moment.
    void UseCurrentColorSequenceIndex();
    void AdvanceColorSequenceIndex();

    // Timers.
    void UpdateSearchWordTime(float delta);
    float PlayTime() const { return _playTime; }
    float SearchTimeForCurrentTargetWord() const { return _searchTimeForCurrentTargetWord; }
    // Leaves the total play time untouched.
    void ResetSearchTimeForCurrentTargetWord() { _searchTimeForCurrentTargetWord = 0; }

    // Celebration banner.
    bool ShouldShowCelebrationWord(int length) const;
    // Not a plain getter: each call raises the saved count and uses up a word.
    std::string GetCelebrationWord();

    // Travel keys.
    bool IsTravelKeyAnswerWord(const WordLine& line) const;
    int GetTravelKeyCountInLevel() const { return static_cast<int>(_travelKeyWordIndexes.size()); }
    int GetFoundTravelKeyCountInLevel() const { return static_cast<int>(_foundTravelKeyWordIndexes.size()); }
    // May be shorter than the key count, since lines without a prompt word are skipped.
    std::vector<std::string> GetTravelKeyWords() const;

    const std::vector<int>& RandomWordIndexes() const { return _randomWordIndexes; }
    LevelData& SavedData() { return *_levelSavedData; }

private:
    void LoadSavedData();
    void ShuffleLineIndexes();
    void BuildColorTables();
    void BuildCelebrationWords();
    void BuildTravelKeys();
    void PickTravelKeys();
    void RebuildFoundTravelKeys();
    bool IsAnswerWordIgnoringCase(const std::string& word) const;
    void SaveFoundLines();
    void SaveHintLines();
    void SaveUsedColors();
    void MarkSaved();

    int _levelID;
    ::LevelMode _levelMode;
    // Set by LoadSavedData in the constructor and dereferenced without a check elsewhere.
    std::unique_ptr<WordMap> _wordMap;
    std::vector<WordLine> _foundWordLines;
    std::vector<std::string> _foundBonusWords;
    std::vector<WordLine> _hintWordLines;
    // Parallel to _hintWordLines: the same length and order at all times.
    std::vector<int> _hintColorIndex;
    // A permutation of the indexes of the map's Lines, made anew for each object and not saved.
    std::vector<int> _randomWordIndexes;
    std::vector<int> _fanedCharsIndexes;
    int _currentColorSequenceIndex = 0;
    // Positions in _colorSequence, not colour ids; emptied when fewer than 4 remain unused.
    std::vector<int> _usedColorSequenceIndexes;
    std::vector<int> _colorSequence;
    std::vector<int> _travelKeyWordIndexes;
    // The subset of _travelKeyWordIndexes whose lines are found, rebuilt from them on load.
    std::vector<int> _foundTravelKeyWordIndexes;
    int _celebrationCount = 0;
    int _maxAnswerWordLength = 0;
    // Words not yet shown; it shrinks with each banner.
    std::vector<std::string> _celebrationWords;
    bool _isWordBoardReversed = false;
    float _playTime = 0;
    // Counts up until an answer is found and starts at zero on every load, unlike _playTime.
    float _searchTimeForCurrentTargetWord = 0;
    // Not owned; it points to the classic or daily record in DataCenter, according to the mode.
    LevelData* _levelSavedData = nullptr;
    // Decided once during loading; BuildTravelKeys depends on it.
    bool _isNewLevel = false;
    std::string _currentLevelVersion;
    std::optional<PromptAreaSetRow> _promptAreaSet;
};
