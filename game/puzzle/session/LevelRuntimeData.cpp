/*
 * Builds a level's state from its map and saved record, then answers queries and applies the
 * changes made by swipes and boosters, copying what must be kept into the mode's record and
 * marking that record dirty. Found and hinted lists hold copies of map lines, compared with
 * IsSameLine, while travel keys and the shuffled order hold indexes into the map's Lines. Colours
 * come from a per-level sequence of ids looked up in tables shared by the whole process. For a
 * hint or a found answer, the current sequence position is first marked used and then advanced.
 */
#include "game/puzzle/session/LevelRuntimeData.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/core/AppInfo.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/config/GameConfig.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/levels/LevelFileCodec.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/data/records/UserData.h"
#include "game/puzzle/session/ILevelGuide.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/services/ABTestManager.h"

using Gridquest::LevelDataStructure::LineColor;
using Gridquest::LevelDataStructure::WordLine;
using Gridquest::LevelDataStructure::WordMap;

namespace {

using GameFramework::Config::ConfigTables;

// "#RRGGBB" or "#RRGGBBAA", the colour-set table's notation; anything else
// is no colour.
std::optional<LineColor> ParseHtmlColor(const std::string& text) {
    // Trimming both ends first lets a table cell with stray spaces still parse.
    std::string s = text;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
    s = s.substr(start);
    // The '#' is optional: FF8000 and #FF8000 give the same colour. Only one is removed, so a
    // second fails the length or digit check.
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    // Joins two digits into 0 to 255, or gives -1 if either is not a hex digit; "80" gives 8 * 16
    // + 0 = 128.
    auto hex = [&](std::size_t i) -> int {
        auto v = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        int hi = v(s[i]), lo = v(s[i + 1]);
        return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
    };
    // Alpha starts at 255, so six digits give an opaque colour: FF8000 becomes 255, 128, 0, 255.
    // The parts are ints so that -1 can be caught before narrowing to bytes.
    int parts[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k < s.size() / 2; ++k) {
        parts[k] = hex(k * 2);
        if (parts[k] < 0) return std::nullopt;
    }
    return LineColor{static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
                           static_cast<std::uint8_t>(parts[2]), static_cast<std::uint8_t>(parts[3])};
}

// Colour id -> colour, filled once for the process from the colour-set table.
struct ColorSets {
    std::unordered_map<int, LineColor> drawing;
    std::unordered_map<int, LineColor> finished;
    // The first row's colours stand in when a sequence position or colour id has no colour of its
    // own.
    LineColor firstDrawing{};
    LineColor firstFinished{};
    bool filled = false;
};

ColorSets& SharedColorSets() {
    static ColorSets sets;
    if (!sets.filled) {
        const auto& rows = ConfigTables::Instance().ColorSetTable();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            auto dynamic = ParseHtmlColor(row.ColorDynamic);
            auto fixed = ParseHtmlColor(row.ColorStatic);
            // Text that does not parse adds no entry, so lookups of that id fall back to the first
            // row. For a repeated id the last parsed row wins.
            if (dynamic) sets.drawing[row.ColorID] = *dynamic;
            if (fixed) sets.finished[row.ColorID] = *fixed;
            if (i == 0) {
                sets.firstDrawing = dynamic.value_or(LineColor{});
                sets.firstFinished = fixed.value_or(sets.firstDrawing);
            }
        }
        // An empty table leaves the flag unset, so a later call tries again instead of keeping an
        // empty result for the whole process.
        sets.filled = !rows.empty();
    }
    return sets;
}

// Modes other than DailyChallenge count from the classic minimum.
int FirstLevelIDOfMode(LevelMode mode) {
    return mode == LevelMode::DailyChallenge ? LevelDataManager::GetMinDailyChallengeLevelID()
                                             : LevelDataManager::GetMinClassicLevelID();
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// LoadSavedData must come first, since it creates the map and sets the record pointer that the
// other steps use. BuildTravelKeys comes after the shuffle because picking keys may walk the
// shuffled order, and it also needs the new-level flag and the found lines.
LevelRuntimeData::LevelRuntimeData(int levelID, ::LevelMode levelMode) : _levelID(levelID), _levelMode(levelMode) {
    _currentLevelVersion = engine::AppInfo::Version();
    LoadSavedData();
    ShuffleLineIndexes();
    BuildColorTables();
    for (const auto& line : _wordMap->Lines) {
        // Length is the number of points on a line, so this ends as the longest answer in the map,
        // or 0 for a map with no lines.
        _maxAnswerWordLength = std::max(_maxAnswerWordLength, static_cast<int>(WordLine::GetPoints(line.EndPoint1, line.EndPoint2).size()));
    }
    BuildCelebrationWords();
    BuildTravelKeys();
}

// Restores progress from the record where it still fits the map, registers the level as being
// played, then writes the kept state back to the record.
void LevelRuntimeData::LoadSavedData() {
    auto& data = DataCenter::Instance();
    // The casts give both branches the common base type, which the conditional expression needs.
    // The record belongs to DataCenter and is only pointed to here.
    _levelSavedData = _levelMode == ::LevelMode::DailyChallenge ? static_cast<LevelData*>(&data.DailyChallengeLevelData())
                                                                : static_cast<LevelData*>(&data.ClassicLevelData());
    // Level play takes the saved map while the record is valid, else the file.
    _wordMap = std::make_unique<WordMap>(LevelDataManager::LoadRealWordMapConfig(_levelID, _levelMode));

    auto& saved = *_levelSavedData;
    bool valid = data.IsLevelDataValid(_levelID, _levelMode);
    // A record that already holds as many found lines as the map has is a finished level, so
    // nothing is restored and play starts afresh.
    if (valid && saved.FoundWordLines.size() < _wordMap->Lines.size()) {
        for (const auto& line : saved.FoundWordLines) {
            // Lines not in this map and repeats are dropped; a repeat would inflate the count that
            // decides whether all answers are found.
            if (!_wordMap->ContainWordLine(line) || IsFoundLine(line)) continue;
            _foundWordLines.push_back(line);
        }
        const auto& lexicon = ConfigTables::Instance().BonusWordDictionary();
        for (const auto& word : saved.FoundBonusWords) {
            if (IsAnswerWordIgnoringCase(word) || IsFoundBonusWord(word) || !lexicon.Contains(word)) break;
            _foundBonusWords.push_back(word);
        }
        // The two lists are parallel, so with unequal lengths the colours cannot be matched to
        // lines and all saved hints are ignored.
        if (saved.HintWordLines.size() == saved.HintColorIndex.size()) {
            for (std::size_t i = 0; i < saved.HintWordLines.size(); ++i) {
                const auto& line = saved.HintWordLines[i];
                if (IsFoundLine(line) || !_wordMap->ContainWordLine(line) || FindHintLine(line) != nullptr) continue;
                _hintWordLines.push_back(line);
                _hintColorIndex.push_back(saved.HintColorIndex[i]);
            }
        }
        _usedColorSequenceIndexes = saved.UsedColorSequenceIndexes;
        const int lineCount = static_cast<int>(_wordMap->Lines.size());
        for (auto it = saved.TravelKeyWordIndexes.rbegin(); it != saved.TravelKeyWordIndexes.rend(); ++it) {
            int index = *it;
            // Range is checked before the lookup, as later code uses these values directly as
            // indexes into Lines.
            if (index < 0 || index >= lineCount) continue;
            const std::string* prompt = _wordMap->GetPromptWordByWordLineIndex(index);
            if (prompt && _wordMap->IsHiddenWord(*prompt)) continue;
            _travelKeyWordIndexes.push_back(index);
        }
        _fanedCharsIndexes = saved.ConfusedWordCharIndexes;
        _isWordBoardReversed = saved.Reversed;
        _playTime = saved.TotalPlayTime;
        _celebrationCount = saved.CelebrationCount;
        // A resumed level keeps the version it was started with; otherwise the constructor's
        // current app version stands.
        if (!saved.Version.empty()) _currentLevelVersion = saved.Version;
        _promptAreaSet = LevelDataManager::GetSavedCustomFontConfig(_levelID, _levelMode);
    }
    if (!_promptAreaSet) _promptAreaSet = LevelDataManager::GetCustomFontConfig(_levelID, _levelMode);

    // Asked before PlayLevel, which may reset the record.
    _isNewLevel = data.IsNewLevel(_levelID, _levelMode);
    data.PlayLevel(_levelID, _levelMode, LevelFileCodec::EncodeSavedMap(*_wordMap),
                   LevelDataManager::GetCustomFontConfigString(_promptAreaSet ? &*_promptAreaSet : nullptr));
    // The record may have been reset for a new level; it mirrors what was kept.
    SaveFoundLines();
    SaveHintLines();
    SaveUsedColors();
    // Written even when nothing was restored, so entries of an unusable or finished record are
    // replaced by empty lists.
    saved.FoundBonusWords = _foundBonusWords;
    saved.ConfusedWordCharIndexes = _fanedCharsIndexes;
    saved.TravelKeyWordIndexes = _travelKeyWordIndexes;
    MarkSaved();
}

// Makes a random permutation of the line indexes, in which each index appears exactly once because
// entries are only swapped. Hints and travel keys walk this order.
void LevelRuntimeData::ShuffleLineIndexes() {
    const int n = static_cast<int>(_wordMap->Lines.size());
    _randomWordIndexes.resize(n);
    for (int i = 0; i < n; ++i) _randomWordIndexes[i] = i;
    for (int i = 0; i < n; ++i) {
        int j = (i + engine::Random::Range(0, n)) % n;
        std::swap(_randomWordIndexes[i], _randomWordIndexes[j]);
    }
}

// Picks this level's colour sequence. With no sequences in the table the list stays empty, and
// colour lookups then give the first row's colours.
void LevelRuntimeData::BuildColorTables() {
    SharedColorSets();
    const auto& sequences = ConfigTables::Instance().ColorSequenceTable();
    if (sequences.empty()) return;
    // Counts from the mode's first level and wraps round: if that is 1, level 12 with 5 sequences
    // gives row 11 % 5 = 1. Clamping at 0 keeps a lower level id from becoming a huge index.
    int row = std::max(0, _levelID - FirstLevelIDOfMode(_levelMode));
    const auto& colors = sequences[static_cast<std::size_t>(row) % sequences.size()].ColorList;
    _colorSequence.assign(colors.begin(), colors.end());
}

void LevelRuntimeData::BuildCelebrationWords() {
    const auto& strings = ConfigTables::Instance().StringTableDict();
    for (int id : GameConfig::CelebrationWordIndexes) {
        auto it = strings.find(id);
        // Ids absent from the string table are skipped, so the list may be shorter than the
        // configured one, or empty.
        if (it != strings.end()) _celebrationWords.push_back(it->second.Description());
    }
}

bool LevelRuntimeData::IsAnswerWordIgnoringCase(const std::string& word) const {
    for (const auto& answer : _wordMap->AnswerWords) {
        if (engine::Utf8::EqualsIgnoreCase(answer, word)) return true;
    }
    return false;
}

bool LevelRuntimeData::IsFoundLine(const WordLine& line) const {
    for (const auto& found : _foundWordLines) {
        if (WordLine::IsSameLine(found, line)) return true;
    }
    return false;
}

// The pointer goes into _hintWordLines and is valid only until a hint is added or removed.
const WordLine* LevelRuntimeData::FindHintLine(const WordLine& line) const {
    for (const auto& hint : _hintWordLines) {
        if (WordLine::IsSameLine(hint, line)) return &hint;
    }
    return nullptr;
}

// Gives -1 for a line without a hint, which the colour lookups accept and answer with the first
// row's colour.
int LevelRuntimeData::GetHintColorIndexOf(const WordLine& hintLine) const {
    for (std::size_t i = 0; i < _hintWordLines.size(); ++i) {
        if (WordLine::IsSameLine(_hintWordLines[i], hintLine)) return _hintColorIndex[i];
    }
    return -1;
}

// Exact match, unlike the answer check above, which ignores case.
bool LevelRuntimeData::IsFoundBonusWord(const std::string& word) const {
    return std::find(_foundBonusWords.begin(), _foundBonusWords.end(), word) != _foundBonusWords.end();
}

bool LevelRuntimeData::IsAllAnswerWordFound() const { return _foundWordLines.size() >= _wordMap->Lines.size(); }

// Uses the same test as FindOnePromptWordForHint, so true means that call will find a line.
bool LevelRuntimeData::HasAnyPromptWordToHint() const {
    for (const auto& line : _wordMap->Lines) {
        if (!IsFoundLine(line) && FindHintLine(line) == nullptr) return true;
    }
    return false;
}

bool LevelRuntimeData::HasAnyConfusedWordCharToFan() const {
    return _fanedCharsIndexes.size() < _wordMap->GetConfusedWordCharIndexes().size();
}

void LevelRuntimeData::AddFoundBonusWord(const std::string& word) {
    _foundBonusWords.push_back(word);
    _levelSavedData->FoundBonusWords = _foundBonusWords;
    MarkSaved();
}

// The line must not be found already, since it is added unchecked. It must also not refer into the
// found or hint lists, because they change here before it is read again.
void LevelRuntimeData::AddFoundAnswerLine(const WordLine& answerLine, bool wasHinted) {
    _foundWordLines.push_back(answerLine);
    SaveFoundLines();
    if (wasHinted) {
        for (std::size_t i = 0; i < _hintWordLines.size(); ++i) {
            if (WordLine::IsSameLine(_hintWordLines[i], answerLine)) {
                // Both lists lose the same position, so each remaining hint keeps its own colour.
                _hintWordLines.erase(_hintWordLines.begin() + static_cast<std::ptrdiff_t>(i));
                _hintColorIndex.erase(_hintColorIndex.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        SaveHintLines();
    }
    // The travel key lists hold map indexes, so the line is first turned back into its index. The
    // found keys are not saved, as RebuildFoundTravelKeys derives them again on load.
    for (std::size_t i = 0; i < _wordMap->Lines.size(); ++i) {
        if (!WordLine::IsSameLine(_wordMap->Lines[i], answerLine)) continue;
        int index = static_cast<int>(i);
        if (Contains(_travelKeyWordIndexes, index) && !Contains(_foundTravelKeyWordIndexes, index)) {
            _foundTravelKeyWordIndexes.push_back(index);
        }
        break;
    }
}

void LevelRuntimeData::AddSwipeTimes() {
    _levelSavedData->TotalSwipeTimes += 1;
    MarkSaved();
}

void LevelRuntimeData::AddInvalidSwipeTimes() {
    _levelSavedData->InvalidSwipeTimes += 1;
    MarkSaved();
}

// Hints the first line in shuffled order that is neither found nor hinted, taking hidden words
// only when no other line is left. If nothing remains it returns nothing and changes no state.
std::optional<std::pair<WordLine, std::string>> LevelRuntimeData::FindOnePromptWordForHint() {
    const bool hasHidden = !_wordMap->HiddenWords.empty();
    int chosen = -1;
    int firstHidden = -1;
    for (int index : _randomWordIndexes) {
        const auto& line = _wordMap->Lines[index];
        if (IsFoundLine(line) || FindHintLine(line) != nullptr) continue;
        if (!hasHidden) {
            chosen = index;
            break;
        }
        auto prompt = _wordMap->GetPromptWordByWordLineIndex(index);
        if (prompt && _wordMap->IsHiddenWord(*prompt)) {
            // Remembers the first hidden candidate and keeps looking for one that is not hidden.
            if (firstHidden < 0) firstHidden = index;
            continue;
        }
        chosen = index;
        break;
    }
    if (chosen < 0) chosen = firstHidden;
    if (chosen < 0) return std::nullopt;

    auto& line = _wordMap->Lines[chosen];
    // Kept before the sequence moves on, because the hint stores this position and the finished
    // line later takes its colour from it.
    const int colorIndex = _currentColorSequenceIndex;
    // Coloured through a reference to the map's line, before the copy goes into the hint list, so
    // both carry the colour.
    line.Color = GetHighlightColorByIndex(colorIndex);
    UseCurrentColorSequenceIndex();
    AdvanceColorSequenceIndex();
    _hintWordLines.push_back(line);
    _hintColorIndex.push_back(colorIndex);
    SaveHintLines();
    _levelSavedData->TotalHintCount += 1;
    MarkSaved();
    const std::string* prompt = _wordMap->GetPromptWordByWordLineIndex(chosen);
    return std::make_pair(line, prompt ? *prompt : std::string());
}

// The first call fans a random half plus one, and the next call fans all that are left. Further
// calls return an empty list.
std::vector<int> LevelRuntimeData::FindHalfConfusedWordChars() {
    auto confused = _wordMap->GetConfusedWordCharIndexes();
    std::vector<int> taken;
    if (_fanedCharsIndexes.empty()) {
        engine::Shuffle(confused, engine::Random::Shared());
        // Of 7 characters this takes 7 / 2 + 1 = 4, leaving 3 for the second call. The minimum
        // matters for an empty list, where the formula alone would ask for 1.
        std::size_t count = std::min(confused.size(), confused.size() / 2 + 1);
        taken.assign(confused.begin(), confused.begin() + static_cast<std::ptrdiff_t>(count));
    } else {
        for (int index : confused) {
            if (!Contains(_fanedCharsIndexes, index)) taken.push_back(index);
        }
    }
    _fanedCharsIndexes.insert(_fanedCharsIndexes.end(), taken.begin(), taken.end());
    _levelSavedData->ConfusedWordCharIndexes = _fanedCharsIndexes;
    MarkSaved();
    return taken;
}

void LevelRuntimeData::ReverseWordBoard() {
    _isWordBoardReversed = !_isWordBoardReversed;
    _levelSavedData->Reversed = _isWordBoardReversed;
    _levelSavedData->TotalRotateCount += 1;
    MarkSaved();
}

// Goes from sequence position to colour id to colour. An index out of range, including -1, or an
// id without a colour gives the first row's drawing colour.
LineColor LevelRuntimeData::GetHighlightColorByIndex(int index) const {
    auto& sets = SharedColorSets();
    if (index >= 0 && index < static_cast<int>(_colorSequence.size())) {
        auto it = sets.drawing.find(_colorSequence[index]);
        if (it != sets.drawing.end()) return it->second;
    }
    return sets.firstDrawing;
}

LineColor LevelRuntimeData::GetFinishedHighlightColorByIndex(int index) const {
    auto& sets = SharedColorSets();
    if (index >= 0 && index < static_cast<int>(_colorSequence.size())) {
        auto it = sets.finished.find(_colorSequence[index]);
        if (it != sets.finished.end()) return it->second;
    }
    return sets.firstFinished;
}

// Marks the current position as used; the caller must then advance, or the next line gets the same
// colour.
void LevelRuntimeData::UseCurrentColorSequenceIndex() {
    const int count = static_cast<int>(_colorSequence.size());
    // Starts over when fewer than 4 positions are unused: with 10 colours, 6 used leaves 4 and
    // adds one, while 7 used leaves 3 and clears. A sequence shorter than 4 clears on every call.
    if (count - static_cast<int>(_usedColorSequenceIndexes.size()) < 4) {
        _usedColorSequenceIndexes.clear();
    } else {
        _usedColorSequenceIndexes.push_back(_currentColorSequenceIndex);
    }
    SaveUsedColors();
}

// Moves to the next unused position, wrapping at the end. With 5 colours, standing at 3 with 4
// used, it tries 4, skips it and stops at 0.
void LevelRuntimeData::AdvanceColorSequenceIndex() {
    const int count = static_cast<int>(_colorSequence.size());
    if (count == 0) return;
    // This plain step forward remains the result if every position turns out to be used.
    _currentColorSequenceIndex = (_currentColorSequenceIndex + 1) % count;
    // Bounded: a save could list every index as used.
    for (int step = 0; step < count; ++step) {
        int candidate = (_currentColorSequenceIndex + step) % count;
        if (!Contains(_usedColorSequenceIndexes, candidate)) {
            _currentColorSequenceIndex = candidate;
            return;
        }
    }
}

void LevelRuntimeData::UpdateSearchWordTime(float delta) {
    _playTime += delta;
    _searchTimeForCurrentTargetWord += delta;
    // The record is updated only after 2 seconds of further play, so it is not marked dirty on
    // every call: saved at 10.0, it waits until 12.0.
    if (_playTime - _levelSavedData->TotalPlayTime >= 2.0f) {
        _levelSavedData->TotalPlayTime = _playTime;
        MarkSaved();
    }
}

// Allows the first banner for any length, later ones only for words as long as the level's longest
// answer, up to the configured maximum. Once all answers are found there is none.
bool LevelRuntimeData::ShouldShowCelebrationWord(int length) const {
    if (IsAllAnswerWordFound()) return false;
    if (_celebrationCount <= 0) return true;
    if (_celebrationCount >= GameConfig::MaxCelebrationNumber) return false;
    return _maxAnswerWordLength > GameConfig::AnswerWordLengthForCelebration && length >= _maxAnswerWordLength;
}

// Counts the banner even when no word is left to show, in which case it returns an empty string.
std::string LevelRuntimeData::GetCelebrationWord() {
    _celebrationCount += 1;
    _levelSavedData->CelebrationCount = _celebrationCount;
    MarkSaved();
    if (_celebrationWords.empty()) return {};
    int pick = engine::Random::Range(0, static_cast<int>(_celebrationWords.size()));
    std::string word = _celebrationWords[pick];
    // Removing the word keeps it from being drawn again during this run of the level.
    _celebrationWords.erase(_celebrationWords.begin() + pick);
    return word;
}

// A negative index means the line matches no line of the map.
bool LevelRuntimeData::IsTravelKeyAnswerWord(const WordLine& line) const {
    int index = _wordMap->GetWordLineIndexByMapPositionPair(line.EndPoint1, line.EndPoint2);
    return index >= 0 && Contains(_travelKeyWordIndexes, index);
}

std::vector<std::string> LevelRuntimeData::GetTravelKeyWords() const {
    std::vector<std::string> words;
    for (int index : _travelKeyWordIndexes) {
        auto prompt = _wordMap->GetPromptWordByWordLineIndex(index);
        if (prompt) words.push_back(*prompt);
    }
    return words;
}

void LevelRuntimeData::BuildTravelKeys() {
    auto* manager = LevelManager::Instance();
    if (!ABTestManager::Instance().IsMegaTest() || manager == nullptr || !manager->CheckTravelKeyCanUnlock(_isNewLevel)) {
        // Cleared in memory only; the record keeps the keys LoadSavedData wrote, so a later load
        // can restore them.
        _travelKeyWordIndexes.clear();
        _foundTravelKeyWordIndexes.clear();
        return;
    }
    // Keys are chosen once, for a new level; a resumed level keeps what was restored, even if that
    // is nothing.
    if (_isNewLevel && _travelKeyWordIndexes.empty()) PickTravelKeys();
    RebuildFoundTravelKeys();
}

// Chooses up to the wanted number of lines, spread over the prompt rows when an area layout
// exists, otherwise in shuffled order. Fewer are chosen when too few lines qualify.
void LevelRuntimeData::PickTravelKeys() {
    const int want = GameConfig::GetTravelKeyCountForLevel(_levelID, DataCenter::Instance().UserData().StartTravelKeyLevelID);
    const int lineCount = static_cast<int>(_wordMap->Lines.size());
    std::string holeWord;
    // Until the guide for a twister level has been shown, its hole word may not carry a key.
    if (_wordMap->IsTwisterType() && !LevelGuide().HasBeenGuided(ILevelGuide::GuideType::Level, _levelID, _levelMode)) {
        holeWord = LevelGuide().GetHoleWord(_levelID);
    }
    auto allowed = [&](int index) {
        // Rejecting indexes already picked lets both branches below draw repeatedly without
        // duplicates.
        if (Contains(_travelKeyWordIndexes, index) || IsFoundLine(_wordMap->Lines[index])) return false;
        auto prompt = _wordMap->GetPromptWordByWordLineIndex(index);
        if (prompt && _wordMap->IsHiddenWord(*prompt)) return false;
        if (!holeWord.empty() && prompt && engine::Utf8::EqualsIgnoreCase(*prompt, holeWord)) return false;
        return true;
    };

    if (_promptAreaSet) {
        auto sorted = _wordMap->GetSortedPromptWordsAndIndexesForNonSentence();
        const auto& indexes = sorted.second;
        std::vector<std::vector<int>> rows(3);
        const int sizes[3] = {_promptAreaSet->Row0, _promptAreaSet->Row1, _promptAreaSet->Row2};
        std::size_t at = 0;
        // Cuts the sorted prompts into rows by size: sizes 3, 4 and 3 give positions 0 to 2, 3 to
        // 6 and 7 to 9. Prompts beyond the three sizes are left out.
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < sizes[r] && at < indexes.size(); ++k, ++at) rows[r].push_back(indexes[at]);
        }
        int row = engine::Random::Range(0, 3);
        int idleRows = 0;
        // Takes one key per row in turn, so wanting 3 from row 2 visits 2, 0, 1 if each has a
        // candidate. Three empty rows in succession mean none is left and end the loop.
        while (static_cast<int>(_travelKeyWordIndexes.size()) < want && idleRows < 3) {
            std::vector<int> candidates;
            for (int index : rows[row]) {
                // The bounds check must come first, because allowed indexes Lines directly.
                if (index < lineCount && allowed(index)) candidates.push_back(index);
            }
            if (candidates.empty()) {
                ++idleRows;
            } else {
                idleRows = 0;
                _travelKeyWordIndexes.push_back(candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]);
            }
            row = (row + 1) % 3;
        }
    } else if (lineCount > 0) {
        // The enclosing check for a non-empty map protects the modulo below; at most one full
        // round is walked.
        int start = engine::Random::Range(0, lineCount);
        for (int k = 0; k < lineCount && static_cast<int>(_travelKeyWordIndexes.size()) < want; ++k) {
            int index = _randomWordIndexes[(start + k) % lineCount];
            if (allowed(index)) _travelKeyWordIndexes.push_back(index);
        }
    }
    _levelSavedData->TravelKeyWordIndexes = _travelKeyWordIndexes;
    MarkSaved();
    // Stored only now, since the wanted count above was computed from the previous value.
    DataCenter::Instance().UserData().SetStartTravelKeyLevelID(_levelID);
}

void LevelRuntimeData::RebuildFoundTravelKeys() {
    _foundTravelKeyWordIndexes.clear();
    for (const auto& found : _foundWordLines) {
        int index = _wordMap->GetWordLineIndexByMapPositionPair(found.EndPoint1, found.EndPoint2);
        if (index >= 0 && Contains(_travelKeyWordIndexes, index) && !Contains(_foundTravelKeyWordIndexes, index)) {
            _foundTravelKeyWordIndexes.push_back(index);
        }
    }
}

void LevelRuntimeData::SaveFoundLines() {
    _levelSavedData->FoundWordLines = _foundWordLines;
    MarkSaved();
}

void LevelRuntimeData::SaveHintLines() {
    _levelSavedData->HintWordLines = _hintWordLines;
    // Saved together because loading discards all hints when the two lengths differ.
    _levelSavedData->HintColorIndex = _hintColorIndex;
    MarkSaved();
}

void LevelRuntimeData::SaveUsedColors() {
    _levelSavedData->UsedColorSequenceIndexes = _usedColorSequenceIndexes;
    MarkSaved();
}

void LevelRuntimeData::MarkSaved() { _levelSavedData->MarkDirty(); }
