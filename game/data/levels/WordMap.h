/*
 * Holds a level as plain public data and offers queries, edits and checks over it. The grid is the
 * flat list CharID, sized by Row and Column, and Lines refers to it by cell. No method keeps the
 * lists in step after a direct change to the fields, so code that edits them should run the Check
 * methods afterwards. Queries that return pointers give a null pointer for no match, and those
 * that return an index give -1.
 */
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Record.h"
#include "game/data/levels/GridquestType.h"
#include "game/data/levels/WordLine.h"

namespace Gridquest::LevelDataStructure {

// One level: the letter grid, where each answer lies, the prompts, and for
// quote levels the sentence with one '@' per gap.
class WordMap {
public:
    int ID = 0;
    // Decides how PromptWords relates to AnswerWords, so lookups, removal and the consistency
    // check all branch on it.
    GridquestType SearchType = GridquestType::Theme;
    int Row = 0;
    int Column = 0;
    // Entry i is the place of AnswerWords[i]; the two lists must have the same length and order.
    std::vector<WordLine> Lines;
    std::string Title;
    // One character code per cell, row by row from the top left, so a full grid has Row * Column
    // entries.
    std::vector<int> CharID;
    // Parallel to AnswerWords, except in Sentence levels, where entry i fills the i-th '@' of
    // Sentence.
    std::vector<std::string> PromptWords;
    std::vector<std::string> AnswerWords;
    // Consulted by IsHiddenWord alone among the methods here, which matches exact text including
    // case.
    std::vector<std::string> HiddenWords;
    std::string Sentence;
    int ThemeID = 0;

    // The code of a space. Reads return it for a cell without a letter, so a string read off the
    // grid keeps one character per cell.
    static constexpr int EmptyCharID = 32;
    // Written into the grid by CorrectMapChars. It equals EmptyCharID, so a corrected cell and an
    // empty one look the same.
    static constexpr int ErrorCharID = 32;

    // Queries.
    bool IsTwisterType() const;
    bool IsHiddenWord(std::string_view word) const;
    // For a Sentence level the result is the gap's number, in the same numbering that
    // GetCurrentDiscourse expects in compAnswers.
    int GetPromptWordIndexByWordLine(const WordLine& wordLine) const;
    const std::string* GetPromptWordByWordLine(const WordLine& wordLine) const;
    // The index is a position in Lines, not in PromptWords. The pointer is valid until PromptWords
    // changes.
    const std::string* GetPromptWordByWordLineIndex(int index) const;
    std::vector<std::string> GetSortedPromptWords() const;
    // The second list maps each sorted word back to its place in PromptWords, which outside
    // Sentence levels is also the place of its line and answer.
    std::pair<std::vector<std::string>, std::vector<int>> GetSortedPromptWordsAndIndexesForNonSentence() const;
    bool ContainWordLine(const WordLine& line) const;
    // Returns the map's own element, not a copy. RemoveWordLine needs exactly such a pointer, so
    // pass a drawn line through here first.
    const WordLine* GetAnswerWordLine(const WordLine& line) const;
    std::vector<int> GetCharIndexesOverrideByWordLine(const std::vector<WordLine>& wordLines) const;
    std::vector<int> GetAnswerWordCharIndexes() const;
    std::vector<int> GetConfusedWordCharIndexes() const;
    // Counts as free each cell that the given lines do not cover; passing a subset of Lines also
    // frees the cells of the answers left out.
    std::vector<int> GetConfusedWordCharIndexesByAnswerWordLine(const std::vector<WordLine>& wordLines) const;
    int GetWordLineIndexByMapPositionPair(MapPosition pos1, MapPosition pos2) const;
    int GetWordLineIndexByMapPositionPair(MapPosition pos1, MapPosition pos2, const std::vector<WordLine>& wordLines) const;
    const WordLine* GetWordLineByMapPositionPair(MapPosition pos1, MapPosition pos2) const;
    int GetWordLineIndexByCharIndex(int index) const;
    int GetWordLineIndexByCharIndex(int index, const std::vector<WordLine>& wordLines) const;
    const WordLine* GetWordLineByCharIndex(int index) const;
    MapPosition GetMapPositionByCharIndex(int index) const;
    int GetCharIndexByMapPosition(MapPosition pos) const;
    int GetMapCharByMapPosition(MapPosition pt) const;
    std::string GetMapCharsByWordLine(const WordLine& wordLine) const;
    std::string GetMapCharsByMapPositions(const std::vector<MapPosition>& points) const;
    std::string GetMapCharsByWordLineEndPoint(MapPosition start, MapPosition end) const;
    std::vector<WordLine> GetPotentialWordLinesByMapPosition(MapPosition mapPos, int length) const;
    std::string GetCurrentDiscourse(const std::unordered_set<int>& compAnswers) const;
    std::string GetWholeDiscourse() const;

    // Edits.
    void CorrectMapChars();
    // Finds `line` by identity (its address in Lines), not by its end points.
    void RemoveWordLine(const WordLine* line);
    // Moves the letters only; the end points of the line stay as they are.
    void ReverseCharsByWordLine(const WordLine& line);
    void ReverseMapChars();

    // Consistency checks; true when the map passes.
    bool CheckMapDimensionAndCharMapConsistency() const;
    bool CheckIfMapCharsIsValid(int& invalidIdx) const;
    bool CheckAnswerWordAndLineConsistency() const;
    bool CheckCharMapAndAnswerWordConsistency() const;
    bool CheckAnswerWordAndPromptWordConsistency() const;
    bool CheckIfPromptWordValid() const;
    // True when some answer can also be read along another line of the grid.
    // An answer word that occurs twice is entered once: its second entry
    // joins the lines of the first.
    bool CheckIfAnswerWordRepeat(std::map<std::string, std::vector<WordLine>>& repeatWords) const;
    // An empty word gives an empty list.
    std::vector<WordLine> GetRepeatWordLines(std::string_view word, const WordLine& wordLine) const;

    static bool IsAsciiLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static bool IsAsciiUpperLetter(int c) { return c >= 'A' && c <= 'Z'; }
    static bool IsValidWord(std::string_view word);

    // Pairs each data member with its name, in the order of declaration. A new member must be
    // listed here as well, or code that walks this list will not see it.
    static constexpr auto Fields() {
        return std::tuple{engine::Field("ID", &WordMap::ID),
                          engine::Field("SearchType", &WordMap::SearchType),
                          engine::Field("Row", &WordMap::Row),
                          engine::Field("Column", &WordMap::Column),
                          engine::Field("Lines", &WordMap::Lines),
                          engine::Field("Title", &WordMap::Title),
                          engine::Field("CharID", &WordMap::CharID),
                          engine::Field("PromptWords", &WordMap::PromptWords),
                          engine::Field("AnswerWords", &WordMap::AnswerWords),
                          engine::Field("HiddenWords", &WordMap::HiddenWords),
                          engine::Field("Sentence", &WordMap::Sentence),
                          engine::Field("ThemeID", &WordMap::ThemeID)};
    }

private:
    // Tests against Row and Column only, not against the length of CharID, so code that goes on to
    // index CharID has to check that too.
    bool InGrid(MapPosition p) const { return p.x >= 0 && p.y >= 0 && p.x < Column && p.y < Row; }
    const std::string* SentencePromptFor(const std::string& answer) const;
};

}  // namespace Gridquest::LevelDataStructure
