/*
 * Answers questions about one word-search level, edits its grid and checks that its data agree.
 * Lines and AnswerWords run in parallel, and outside Sentence levels PromptWords shares their
 * index; in Sentence levels PromptWords follows the gaps of the sentence, so a prompt is found by
 * the answer's text. Lookups by end points or letter index come down to a position in Lines, with
 * -1 or a null pointer for no match. Words are read off the grid through GetMapCharByMapPosition,
 * which gives upper-case letters or a blank. Returned pointers lead into the map's own lists, so
 * editing those lists can invalidate them.
 */
#include "game/data/levels/WordMap.h"

#include <algorithm>

#include "engine/core/Utf8.h"

namespace Gridquest::LevelDataStructure {

namespace {

// Orders by the bytes of the upper-cased words, with the sign convention of std::string::compare;
// words that differ only in case give 0.
int CompareIgnoreCase(const std::string& a, const std::string& b) {
    return engine::Utf8::ToUpper(a).compare(engine::Utf8::ToUpper(b));
}

// GetCurrentDiscourse wraps each gap that has a word in this pair, solved or not, so the two must
// stay balanced.
constexpr std::string_view kGapOpen = "<color=#463736><b>";
constexpr std::string_view kGapClose = "</b></color>";

}  // namespace

bool WordMap::IsTwisterType() const {
    return SearchType == GridquestType::Antonym || SearchType == GridquestType::Synonym ||
           SearchType == GridquestType::Rhyme;
}

bool WordMap::IsHiddenWord(std::string_view word) const {
    return std::find(HiddenWords.begin(), HiddenWords.end(), word) != HiddenWords.end();
}

// Matches the exact text, case included, and takes the first of equal prompts. The result points
// into PromptWords itself, which lets GetPromptWordIndexByWordLine turn it back into an index.
const std::string* WordMap::SentencePromptFor(const std::string& answer) const {
    auto it = std::find(PromptWords.begin(), PromptWords.end(), answer);
    return it == PromptWords.end() ? nullptr : &*it;
}

int WordMap::GetPromptWordIndexByWordLine(const WordLine& wordLine) const {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (!WordLine::IsSameLine(Lines[i], wordLine)) continue;
        // Line and prompt share one index here, so the line's position is the result; PromptWords
        // itself is not consulted.
        if (SearchType != GridquestType::Sentence) return static_cast<int>(i);
        if (i >= AnswerWords.size()) return -1;
        const std::string* prompt = SentencePromptFor(AnswerWords[i]);
        // The pointer lies in the contiguous storage of PromptWords, so its distance from data()
        // is the index: a match on the third prompt gives 2.
        return prompt ? static_cast<int>(prompt - PromptWords.data()) : -1;
    }
    return -1;
}

const std::string* WordMap::GetPromptWordByWordLine(const WordLine& wordLine) const {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (WordLine::IsSameLine(Lines[i], wordLine)) return GetPromptWordByWordLineIndex(static_cast<int>(i));
    }
    return nullptr;
}

const std::string* WordMap::GetPromptWordByWordLineIndex(int index) const {
    // The negative test comes first because the index is cast to an unsigned type below. A caller
    // may therefore pass on a -1 from a failed lookup and get a null pointer.
    if (index < 0 || index >= static_cast<int>(Lines.size())) return nullptr;
    auto i = static_cast<std::size_t>(index);
    if (SearchType == GridquestType::Sentence) return i < AnswerWords.size() ? SentencePromptFor(AnswerWords[i]) : nullptr;
    return i < PromptWords.size() ? &PromptWords[i] : nullptr;
}

std::vector<std::string> WordMap::GetSortedPromptWords() const {
    auto sorted = PromptWords;
    // A stable sort keeps prompts that differ only in case in their stored order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string& a, const std::string& b) { return CompareIgnoreCase(a, b) < 0; });
    return sorted;
}

// Sorts a copy by selection and applies each swap to both lists, so indexes[k] stays the place in
// PromptWords of words[k]. For "b", "B", "a" the first pass swaps the ends, giving "a", "B", "b"
// with indexes 2, 1, 0. Equal words may thus change order, unlike in GetSortedPromptWords, which
// would give "a", "b", "B".
std::pair<std::vector<std::string>, std::vector<int>> WordMap::GetSortedPromptWordsAndIndexesForNonSentence() const {
    auto words = PromptWords;
    std::vector<int> indexes(words.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<int>(i);
    // Writing p + 1 < size rather than p < size - 1 keeps an empty list from wrapping the unsigned
    // size around.
    for (std::size_t p = 0; p + 1 < words.size(); ++p) {
        std::size_t smallest = p;
        for (std::size_t q = p + 1; q < words.size(); ++q) {
            if (CompareIgnoreCase(words[q], words[smallest]) < 0) smallest = q;
        }
        if (smallest != p) {
            std::swap(words[p], words[smallest]);
            std::swap(indexes[p], indexes[smallest]);
        }
    }
    return {std::move(words), std::move(indexes)};
}

bool WordMap::ContainWordLine(const WordLine& line) const { return GetAnswerWordLine(line) != nullptr; }

const WordLine* WordMap::GetAnswerWordLine(const WordLine& line) const {
    for (const auto& l : Lines) {
        if (WordLine::IsSameLine(l, line)) return &l;
    }
    return nullptr;
}

// The indexes come line by line in the order of GetPoints, so a cell shared by crossing lines
// appears once for each of them. Nothing is range-checked here; callers that index an array must
// do it.
std::vector<int> WordMap::GetCharIndexesOverrideByWordLine(const std::vector<WordLine>& wordLines) const {
    std::vector<int> indexes;
    for (const auto& line : wordLines) {
        for (const auto& p : line.GetPoints()) indexes.push_back(GetCharIndexByMapPosition(p));
    }
    return indexes;
}

std::vector<int> WordMap::GetAnswerWordCharIndexes() const { return GetCharIndexesOverrideByWordLine(Lines); }

std::vector<int> WordMap::GetConfusedWordCharIndexes() const { return GetConfusedWordCharIndexesByAnswerWordLine(Lines); }

// Marks the cells the given lines cover and returns the others in ascending order. On a 2 x 3 grid
// with a line over the top row, indexes 0 to 2 are marked and 3, 4, 5 come back.
std::vector<int> WordMap::GetConfusedWordCharIndexesByAnswerWordLine(const std::vector<WordLine>& wordLines) const {
    // A negative product would become a huge size in the vector below, so it is held at 0.
    int count = std::max(0, Row * Column);
    std::vector<bool> covered(static_cast<std::size_t>(count), false);
    for (int index : GetCharIndexesOverrideByWordLine(wordLines)) {
        if (index >= 0 && index < count) covered[static_cast<std::size_t>(index)] = true;
    }
    std::vector<int> free;
    for (int i = 0; i < count; ++i) {
        if (!covered[static_cast<std::size_t>(i)]) free.push_back(i);
    }
    return free;
}

int WordMap::GetWordLineIndexByMapPositionPair(MapPosition pos1, MapPosition pos2) const {
    return GetWordLineIndexByMapPositionPair(pos1, pos2, Lines);
}

int WordMap::GetWordLineIndexByMapPositionPair(MapPosition pos1, MapPosition pos2,
                                               const std::vector<WordLine>& wordLines) const {
    // A temporary line lets the pair of cells be compared by the same IsSameLine rule as the
    // stored lines.
    WordLine probe(pos1, pos2);
    for (std::size_t i = 0; i < wordLines.size(); ++i) {
        if (WordLine::IsSameLine(wordLines[i], probe)) return static_cast<int>(i);
    }
    return -1;
}

const WordLine* WordMap::GetWordLineByMapPositionPair(MapPosition pos1, MapPosition pos2) const {
    int i = GetWordLineIndexByMapPositionPair(pos1, pos2);
    // The index was found in Lines, so it is valid here, and the pointer lasts only until Lines
    // changes.
    return i < 0 ? nullptr : &Lines[static_cast<std::size_t>(i)];
}

int WordMap::GetWordLineIndexByCharIndex(int index) const { return GetWordLineIndexByCharIndex(index, Lines); }

// Where lines cross, the first one in list order that holds the cell wins, so the order of
// wordLines matters.
int WordMap::GetWordLineIndexByCharIndex(int index, const std::vector<WordLine>& wordLines) const {
    MapPosition pos = GetMapPositionByCharIndex(index);
    for (std::size_t i = 0; i < wordLines.size(); ++i) {
        if (wordLines[i].ContainsPoint(pos)) return static_cast<int>(i);
    }
    return -1;
}

const WordLine* WordMap::GetWordLineByCharIndex(int index) const {
    int i = GetWordLineIndexByCharIndex(index);
    return i < 0 ? nullptr : &Lines[static_cast<std::size_t>(i)];
}

MapPosition WordMap::GetMapPositionByCharIndex(int index) const {
    // Guards the division below; a map without columns maps every index to the top left cell.
    if (Column <= 0) return {0, 0};
    // Row by row storage: with 5 columns, index 7 is column 2 of row 1. GetCharIndexByMapPosition
    // is the inverse, 1 * 5 + 2 = 7.
    return {index % Column, index / Column};
}

// Needs x within 0 to Column - 1: with 5 columns, x = 5 in row 0 gives 5, which is the first cell
// of row 1. Code that reads or swaps letters tests InGrid first.
int WordMap::GetCharIndexByMapPosition(MapPosition pos) const { return pos.y * Column + pos.x; }

int WordMap::GetMapCharByMapPosition(MapPosition pt) const {
    // A cell off the grid is a fault of the level file; read it as blank
    // rather than past the letters.
    if (!InGrid(pt)) return EmptyCharID;
    auto index = static_cast<std::size_t>(GetCharIndexByMapPosition(pt));
    // A cell inside Row and Column can still lie past the letters when CharID is shorter than the
    // grid.
    if (index >= CharID.size()) return EmptyCharID;
    int c = CharID[index];
    if (!IsAsciiLetter(c)) return EmptyCharID;
    // Upper-case letters come before lower-case ones in ASCII, and c is known to be a letter, so
    // this one comparison tells the cases apart.
    return c >= 'a' ? c - 'a' + 'A' : c;
}

std::string WordMap::GetMapCharsByMapPositions(const std::vector<MapPosition>& points) const {
    std::string text;
    text.reserve(points.size());
    for (const auto& p : points) text.push_back(static_cast<char>(GetMapCharByMapPosition(p)));
    return text;
}

std::string WordMap::GetMapCharsByWordLine(const WordLine& wordLine) const {
    return GetMapCharsByMapPositions(wordLine.GetPoints());
}

std::string WordMap::GetMapCharsByWordLineEndPoint(MapPosition start, MapPosition end) const {
    return GetMapCharsByMapPositions(WordLine::GetPoints(start, end));
}

// Builds the lines of the given length that start at mapPos and stay on the grid, at most one for
// each of the eight directions. mapPos itself is not checked and should lie on the grid.
std::vector<WordLine> WordMap::GetPotentialWordLinesByMapPosition(MapPosition mapPos, int length) const {
    std::vector<WordLine> lines;
    if (length <= 0) return lines;
    int x = mapPos.x, y = mapPos.y;
    // Both ends count towards the length, hence the 1. On a 5 x 5 grid, length 3 from (1, 1) gives
    // xr = 3, yd = 3, xl = -1 and yu = -1, so only the lines right, down and diagonally down right
    // are added.
    int xr = x + length - 1, xl = x - length + 1, yd = y + length - 1, yu = y - length + 1;
    auto add = [&](int ex, int ey) { lines.emplace_back(mapPos, MapPosition{ex, ey}); };
    if (xr < Column) {
        add(xr, y);
        if (yd < Row) add(xr, yd);
        if (yu >= 0) add(xr, yu);
    }
    if (xl >= 0) {
        add(xl, y);
        if (yd < Row) add(xl, yd);
        if (yu >= 0) add(xl, yu);
    }
    if (yd < Row) add(x, yd);
    if (yu >= 0) add(x, yu);
    return lines;
}

// Fills the gaps with the prompts in order: the n-th '@' takes the n-th prompt, and a gap beyond
// the last prompt adds nothing.
std::string WordMap::GetWholeDiscourse() const {
    std::string text;
    std::size_t gap = 0;
    for (char c : Sentence) {
        if (c != '@') {
            text.push_back(c);
        } else if (gap < PromptWords.size()) {
            text += PromptWords[gap++];
        }
    }
    return text;
}

// compAnswers holds gap numbers counted from 0, which are also indexes into PromptWords; those
// gaps show their word in upper case, the others a row of blanks.
std::string WordMap::GetCurrentDiscourse(const std::unordered_set<int>& compAnswers) const {
    std::string text;
    int gap = 0;
    for (char c : Sentence) {
        if (c != '@') {
            text.push_back(c);
            continue;
        }
        // The count goes up before the range test, so each '@' uses up one number whether or not
        // it has a word.
        int index = gap++;
        // A sentence with more gaps than words is a bad level file; the extra
        // gaps stay empty instead of reading past the list.
        if (index >= static_cast<int>(PromptWords.size())) continue;
        const std::string& word = PromptWords[static_cast<std::size_t>(index)];
        text += kGapOpen;
        if (compAnswers.count(index)) {
            text += engine::Utf8::ToUpper(word);
        } else {
            // One mark per byte of the word, then a closing space: "cat" gives " _ _ _ ".
            for (std::size_t k = 0; k < word.size(); ++k) text += " _";
            text += ' ';
        }
        text += kGapClose;
    }
    return text;
}

// Brings the grid to upper-case letters and blanks. A blank still fails CheckIfMapCharsIsValid, so
// cells without a letter stay detectable afterwards.
void WordMap::CorrectMapChars() {
    for (int& c : CharID) {
        if (!IsAsciiLetter(c)) {
            c = ErrorCharID;
        } else if (c >= 'a') {
            c = c - 'a' + 'A';
        }
    }
}

// Drops the line together with its answer and prompt so that the parallel lists stay in step. A
// pointer that is not in Lines changes nothing. After the erase, `line` and other pointers to this
// or later elements must not be used.
void WordMap::RemoveWordLine(const WordLine* line) {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (&Lines[i] != line) continue;
        Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(i));
        if (i >= AnswerWords.size()) return;
        // Copied before the erase, because a Sentence level still needs the text to find its
        // prompt.
        std::string answer = AnswerWords[i];
        AnswerWords.erase(AnswerWords.begin() + static_cast<std::ptrdiff_t>(i));
        if (SearchType == GridquestType::Sentence) {
            auto it = std::find(PromptWords.begin(), PromptWords.end(), answer);
            if (it != PromptWords.end()) PromptWords.erase(it);
        } else if (i < PromptWords.size()) {
            PromptWords.erase(PromptWords.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

void WordMap::ReverseCharsByWordLine(const WordLine& line) {
    const auto& points = line.GetPoints();
    std::size_t n = points.size();
    if (n < 2) return;
    // All cells are tested before the first swap, so a line with a bad cell leaves the grid
    // untouched instead of half reversed.
    for (const auto& p : points) {
        if (!InGrid(p) || static_cast<std::size_t>(GetCharIndexByMapPosition(p)) >= CharID.size()) return;
    }
    // Swaps from both ends inwards; with 5 cells there are two swaps and the middle letter stays.
    for (std::size_t k = 0; k < n / 2; ++k) {
        std::swap(CharID[static_cast<std::size_t>(GetCharIndexByMapPosition(points[k]))],
                  CharID[static_cast<std::size_t>(GetCharIndexByMapPosition(points[n - 1 - k]))]);
    }
}

// On a full grid this is a half turn: the letter at (x, y) moves to (Column - 1 - x, Row - 1 - y).
// Lines is not changed along with it.
void WordMap::ReverseMapChars() {
    if (CharID.size() >= 2) std::reverse(CharID.begin(), CharID.end());
}

bool WordMap::CheckMapDimensionAndCharMapConsistency() const {
    // The signs are tested before the casts, since a negative side would turn into a huge unsigned
    // number.
    return Row >= 0 && Column >= 0 && CharID.size() == static_cast<std::size_t>(Row) * static_cast<std::size_t>(Column);
}

// Stricter than GetMapCharByMapPosition: lower-case letters fail too. invalidIdx receives the
// first bad index, or -1 when the grid passes.
bool WordMap::CheckIfMapCharsIsValid(int& invalidIdx) const {
    for (std::size_t i = 0; i < CharID.size(); ++i) {
        if (!IsAsciiUpperLetter(CharID[i])) {
            invalidIdx = static_cast<int>(i);
            return false;
        }
    }
    invalidIdx = -1;
    return true;
}

bool WordMap::CheckAnswerWordAndLineConsistency() const {
    if (Lines.size() != AnswerWords.size()) return false;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        // Compares the word's length in bytes with the number of cells, as each cell holds one
        // letter.
        if (AnswerWords[i].size() != Lines[i].GetPoints().size()) return false;
    }
    return true;
}

bool WordMap::CheckCharMapAndAnswerWordConsistency() const {
    if (Lines.size() != AnswerWords.size()) return false;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        // Both sides are upper case, so the case of the stored answer does not matter.
        if (GetMapCharsByWordLine(Lines[i]) != engine::Utf8::ToUpper(AnswerWords[i])) return false;
    }
    return true;
}

// What counts as a match depends on the level type, but the two lists must always be equally long.
bool WordMap::CheckAnswerWordAndPromptWordConsistency() const {
    if (AnswerWords.size() != PromptWords.size()) return false;
    switch (SearchType) {
        case GridquestType::Theme:
            // The prompts are the answers themselves, in the same order.
            return AnswerWords == PromptWords;
        case GridquestType::Antonym:
        case GridquestType::Synonym:
        case GridquestType::Rhyme:
            // Prompt and answer are different words tied by index, so only the counts can be
            // checked.
            return true;
        case GridquestType::Sentence:
            // Prompts follow the gaps and answers follow the lines, so the order may differ; each
            // prompt only has to occur among the answers.
            for (const auto& prompt : PromptWords) {
                if (std::find(AnswerWords.begin(), AnswerWords.end(), prompt) == AnswerWords.end()) return false;
            }
            return true;
    }
    return false;
}

bool WordMap::CheckIfPromptWordValid() const {
    return std::none_of(PromptWords.begin(), PromptWords.end(), [](const std::string& w) { return w.empty(); });
}

// Looks for other places where the word can be read: each cell with its first letter is a start,
// and each line of the word's length from there is read and compared. wordLine, the known place,
// is left out.
std::vector<WordLine> WordMap::GetRepeatWordLines(std::string_view word, const WordLine& wordLine) const {
    std::vector<WordLine> found;
    std::string upper = engine::Utf8::ToUpper(word);
    if (upper.empty()) return found;
    int first = static_cast<unsigned char>(upper[0]);
    int length = static_cast<int>(upper.size());
    for (std::size_t i = 0; i < CharID.size(); ++i) {
        // Compares the stored value without folding its case, so starts are found only in a grid
        // already in upper case.
        if (CharID[i] != first) continue;
        for (auto& line : GetPotentialWordLinesByMapPosition(GetMapPositionByCharIndex(static_cast<int>(i)), length)) {
            if (WordLine::IsSameLine(line, wordLine)) continue;
            // A palindrome reads the same from both ends, so another place where it lies is found
            // once from each.
            if (GetMapCharsByWordLine(line) == upper) found.push_back(std::move(line));
        }
    }
    return found;
}

bool WordMap::CheckIfAnswerWordRepeat(std::map<std::string, std::vector<WordLine>>& repeatWords) const {
    repeatWords.clear();
    // Stops at the shorter list, so the check can run on a map whose answers and lines differ in
    // number.
    std::size_t n = std::min(AnswerWords.size(), Lines.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto lines = GetRepeatWordLines(AnswerWords[i], Lines[i]);
        if (lines.empty()) continue;
        auto& entry = repeatWords[AnswerWords[i]];
        entry.insert(entry.end(), lines.begin(), lines.end());
    }
    return !repeatWords.empty();
}

// Accepts ASCII letters only; an empty word passes, so a caller that needs text must test for that
// itself.
bool WordMap::IsValidWord(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return IsAsciiLetter(static_cast<unsigned char>(c)); });
}

}  // namespace Gridquest::LevelDataStructure
