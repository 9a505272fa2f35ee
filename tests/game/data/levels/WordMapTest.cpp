/*
 * Pins down the geometry of WordLine and the lookups, checks and edits of WordMap on small grids
 * built in memory. Points are (x, y) with y growing downwards, and a cell's index is y times the
 * column count plus x. Lines, AnswerWords and PromptWords are parallel lists, except that in a
 * Sentence map the prompts have an order of their own and are matched by word. Most WordMap tests
 * start from SmallMap and change one thing.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/data/levels/WordMap.h"

using namespace Gridquest::LevelDataStructure;

namespace {

// Order counts in the comparison, so a list from here also fixes the direction in which a line is
// walked.
std::vector<MapPosition> Cells(std::initializer_list<std::pair<int, int>> list) {
    std::vector<MapPosition> out;
    for (auto [x, y] : list) out.push_back({x, y});
    return out;
}

// A 4 x 4 grid, rows:  CATS / XOXX / XXWX / DOGX, with CAT, DOG and COW.
WordMap SmallMap() {
    // Lines are given by their end points: COW runs from (0, 0) to (2, 2), which are cells 0, 5
    // and 10. CAT and COW share cell 0.
    WordMap m;
    m.Row = 4;
    m.Column = 4;
    for (char c : std::string("CATSXOXXXXWXDOGX")) m.CharID.push_back(c);
    m.Lines = {WordLine({0, 0}, {2, 0}), WordLine({0, 3}, {2, 3}), WordLine({0, 0}, {2, 2})};
    m.AnswerWords = {"CAT", "DOG", "COW"};
    m.PromptWords = m.AnswerWords;
    return m;
}

}  // namespace

TEST(WordLineTest, CellsOfVerticalAndUnevenLines) {
    // Here y falls from 5 to 1, so the line points up the screen, which is 90 degrees.
    WordLine up({2, 5}, {2, 1});
    EXPECT_EQ(up.GetPoints(), Cells({{2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}));
    EXPECT_EQ(up.GetDegree(), 90);
    EXPECT_TRUE(up.IsReverse());
    // Not exactly diagonal: stops at the shorter axis.
    EXPECT_EQ(WordLine::GetPoints({0, 0}, {3, 2}), Cells({{0, 0}, {1, 1}, {2, 2}}));
    // Equal end points still give one cell, not an empty list.
    EXPECT_EQ(WordLine::GetPoints({3, 3}, {3, 3}), Cells({{3, 3}}));
}

TEST(WordLineTest, DegreesReverseStatesAndShapes) {
    struct Case {
        MapPosition a, b;
        int degree;
        bool reverse, hasReverseState;
        WordLine::ShapeType shape;
    };
    // Degrees run anticlockwise from the right as seen on the screen, so a line going down is 270.
    // Leftward, upward and up-left lines count as reversed. The diagonal between bottom left and
    // top right has no reverse state, so neither 45 nor 225 is reversed.
    const Case cases[] = {
        {{0, 0}, {3, 0}, 0, false, true, WordLine::ShapeType::Horizontal},
        {{3, 0}, {0, 0}, 180, true, true, WordLine::ShapeType::Horizontal},
        {{0, 0}, {0, 3}, 270, false, true, WordLine::ShapeType::Vertical},
        {{0, 0}, {2, 2}, 315, false, true, WordLine::ShapeType::Diagonal},
        {{2, 2}, {0, 0}, 135, true, true, WordLine::ShapeType::Diagonal},
        {{0, 2}, {2, 0}, 45, false, false, WordLine::ShapeType::Diagonal},
        {{2, 0}, {0, 2}, 225, false, false, WordLine::ShapeType::Diagonal},
    };
    for (const auto& c : cases) {
        WordLine line(c.a, c.b);
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y);
        EXPECT_EQ(line.GetDegree(), c.degree);
        EXPECT_EQ(line.IsReverse(), c.reverse);
        EXPECT_EQ(line.HasReverseState(), c.hasReverseState);
        EXPECT_EQ(line.GetLineShapeType(), c.shape);
    }
}

// Use IsSameLine to ask whether two lines cover the same end points, and Equals when direction
// matters; Equals takes a pointer and accepts null.
TEST(WordLineTest, SameLineIgnoresDirectionEqualsDoesNot) {
    WordLine a({1, 1}, {3, 3});
    WordLine b({3, 3}, {1, 1});
    EXPECT_TRUE(a.IsSameLine(b));
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_FALSE(a.Equals(nullptr));
}

TEST(WordLineTest, ReverseAndChangeEndPointKeepTheCellsRight) {
    WordLine line({0, 0}, {2, 0});
    (void)line.GetPoints();
    // The cells were already read once above, so a list left over from that call would show here
    // in its old order.
    line.Reverse();
    EXPECT_EQ(line.GetPoints(), Cells({{2, 0}, {1, 0}, {0, 0}}));
    line.ChangeEndPoint({0, 1}, {0, 3});
    EXPECT_EQ(line.GetPoints(), Cells({{0, 1}, {0, 2}, {0, 3}}));
    EXPECT_TRUE(line.ContainsPoint({0, 2}));
    // The other line ends on (0, 2), a shared cell. The one after it runs down column 1, beside
    // this line, and shares none.
    EXPECT_TRUE(line.IsIntersected(WordLine({1, 2}, {0, 2})));
    EXPECT_FALSE(line.IsIntersected(WordLine({1, 0}, {1, 3})));
}

TEST(WordMapTest, PotentialLinesFromACorner) {
    WordMap m;
    // The map has a size but no letters, as the search depends on the grid's dimensions alone. A
    // length of 3 ends two steps away, so from the corner three directions fit, while from (2, 2)
    // all eight end exactly on the border. A length of 0 gives no lines.
    m.Row = m.Column = 5;
    auto lines = m.GetPotentialWordLinesByMapPosition({0, 0}, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].EndPoint2, (MapPosition{2, 0}));  // right
    EXPECT_EQ(lines[1].EndPoint2, (MapPosition{2, 2}));  // down-right
    EXPECT_EQ(lines[2].EndPoint2, (MapPosition{0, 2}));  // down
    EXPECT_TRUE(m.GetPotentialWordLinesByMapPosition({0, 0}, 0).empty());
    EXPECT_EQ(m.GetPotentialWordLinesByMapPosition({2, 2}, 3).size(), 8u);
}

TEST(WordMapTest, SentenceTexts) {
    WordMap m;
    m.SearchType = GridquestType::Sentence;
    m.Sentence = "A @ day";
    m.PromptWords = {"good"};
    // The argument lists the prompts already found. An unfound word shows one underscore per
    // letter, a found one is put in capitals, and the whole text below keeps the stored case and
    // has no markup.
    EXPECT_EQ(m.GetCurrentDiscourse({}), "A <color=#463736><b> _ _ _ _ </b></color> day");
    EXPECT_EQ(m.GetCurrentDiscourse({0}), "A <color=#463736><b>GOOD</b></color> day");
    EXPECT_EQ(m.GetWholeDiscourse(), "A good day");
    // More gaps than words is a bad file: the extra gap stays empty.
    m.Sentence = "@ @";
    EXPECT_EQ(m.GetWholeDiscourse(), "good ");
}

TEST(WordMapTest, CorrectMapCharsAndCharReads) {
    WordMap m;
    m.Row = 1;
    m.Column = 3;
    m.CharID = {'a', 'Z', '3'};
    int invalid = 0;
    // Both 'a' and '3' are invalid here, and the index reported is that of the first one.
    EXPECT_FALSE(m.CheckIfMapCharsIsValid(invalid));
    EXPECT_EQ(invalid, 0);
    // Lower case is raised to capitals and anything that is not a letter becomes a blank. A blank
    // is still invalid, so the check afterwards fails at cell 2 instead of cell 0.
    m.CorrectMapChars();
    EXPECT_EQ(m.CharID, (std::vector<int>{'A', 'Z', ' '}));
    EXPECT_FALSE(m.CheckIfMapCharsIsValid(invalid));
    EXPECT_EQ(invalid, 2);
    EXPECT_EQ(m.GetMapCharsByWordLineEndPoint({0, 0}, {2, 0}), "AZ ");
    // Off the grid reads as blank rather than past the letters.
    EXPECT_EQ(m.GetMapCharByMapPosition({5, 0}), WordMap::EmptyCharID);
}

TEST(WordMapTest, ConfusedCellsAndLineLookups) {
    WordMap empty;
    empty.Row = 2;
    empty.Column = 2;
    // Confused cells are those on no answer line. With no lines that is the whole grid, and a
    // lookup by cell gives -1.
    EXPECT_EQ(empty.GetConfusedWordCharIndexes(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(empty.GetWordLineIndexByCharIndex(0), -1);

    WordMap m = SmallMap();
    EXPECT_EQ(m.GetConfusedWordCharIndexes(), (std::vector<int>{3, 4, 6, 7, 8, 9, 11, 15}));
    // Cell 0 lies on CAT and COW and is listed twice.
    EXPECT_EQ(m.GetAnswerWordCharIndexes(), (std::vector<int>{0, 1, 2, 12, 13, 14, 0, 5, 10}));
    // The end points may come in either order, so DOG's line is found backwards. The next pair
    // lies along COW but stops at (1, 1), and part of a line does not match.
    EXPECT_EQ(m.GetWordLineIndexByMapPositionPair({2, 3}, {0, 3}), 1);
    EXPECT_EQ(m.GetWordLineIndexByMapPositionPair({0, 0}, {1, 1}), -1);
    EXPECT_EQ(m.GetWordLineIndexByCharIndex(10), 2);
    // Cell 13 is 3 * 4 + 1, so row 3 and column 1; the two conversions must undo each other.
    EXPECT_EQ(m.GetMapPositionByCharIndex(13), (MapPosition{1, 3}));
    EXPECT_EQ(m.GetCharIndexByMapPosition({1, 3}), 13);
}

TEST(WordMapTest, ConsistencyChecksOfAGoodAndBrokenMaps) {
    WordMap m = SmallMap();
    int invalid = 0;
    std::map<std::string, std::vector<WordLine>> repeats;
    EXPECT_TRUE(m.CheckMapDimensionAndCharMapConsistency());
    EXPECT_TRUE(m.CheckIfMapCharsIsValid(invalid));
    EXPECT_TRUE(m.CheckAnswerWordAndLineConsistency());
    EXPECT_TRUE(m.CheckCharMapAndAnswerWordConsistency());
    EXPECT_TRUE(m.CheckAnswerWordAndPromptWordConsistency());
    EXPECT_TRUE(m.CheckIfPromptWordValid());
    EXPECT_FALSE(m.CheckIfAnswerWordRepeat(repeats));

    // DIG is as long as DOG, so the check against the lines still passes and only the check
    // against the grid's letters sees the fault.
    WordMap wrongLetters = m;
    wrongLetters.AnswerWords[1] = "DIG";
    EXPECT_TRUE(wrongLetters.CheckAnswerWordAndLineConsistency());
    EXPECT_FALSE(wrongLetters.CheckCharMapAndAnswerWordConsistency());

    WordMap shortGrid = m;
    shortGrid.CharID.pop_back();
    EXPECT_FALSE(shortGrid.CheckMapDimensionAndCharMapConsistency());

    // Under the kind SmallMap leaves set, a prompt must equal its answer, case included. An
    // Antonym prompt may be a different word, but it still may not be empty, which is the job of a
    // separate check.
    WordMap themePrompt = m;
    themePrompt.PromptWords[0] = "cat";
    EXPECT_FALSE(themePrompt.CheckAnswerWordAndPromptWordConsistency());
    themePrompt.SearchType = GridquestType::Antonym;
    EXPECT_TRUE(themePrompt.CheckAnswerWordAndPromptWordConsistency());
    themePrompt.PromptWords[0] = "";
    EXPECT_FALSE(themePrompt.CheckIfPromptWordValid());
}

TEST(WordMapTest, RepeatedAnswerIsFoundOnItsOtherLine) {
    WordMap m = SmallMap();
    // Write CAT a second time down the last column, reading upwards.
    m.CharID[3 * 4 + 3] = 'C';
    // Cells are written as row * 4 + column, so the word climbs from (3, 3) to (3, 1).
    m.CharID[2 * 4 + 3] = 'A';
    m.CharID[1 * 4 + 3] = 'T';
    std::map<std::string, std::vector<WordLine>> repeats;
    ASSERT_TRUE(m.CheckIfAnswerWordRepeat(repeats));
    ASSERT_EQ(repeats.count("CAT"), 1u);
    // Only the extra place is listed; the answer's own line, (0, 0) to (2, 0), is left out.
    ASSERT_EQ(repeats["CAT"].size(), 1u);
    EXPECT_TRUE(repeats["CAT"][0].IsSameLine(WordLine({3, 3}, {3, 1})));
}

TEST(WordMapTest, PromptsBySentenceAndOtherKinds) {
    WordMap m = SmallMap();
    m.PromptWords = {"kitten", "puppy", "calf"};
    m.SearchType = GridquestType::Synonym;
    EXPECT_EQ(*m.GetPromptWordByWordLine(WordLine({2, 3}, {0, 3})), "puppy");
    EXPECT_EQ(m.GetPromptWordByWordLineIndex(3), nullptr);
    EXPECT_EQ(m.GetPromptWordByWordLine(WordLine({0, 1}, {0, 3})), nullptr);

    m.SearchType = GridquestType::Sentence;
    m.PromptWords = {"COW", "CAT", "DOG"};
    EXPECT_EQ(m.GetPromptWordIndexByWordLine(m.Lines[0]), 1);
    EXPECT_EQ(*m.GetPromptWordByWordLineIndex(2), "COW");

    // RemoveWordLine finds the line itself, and drops its answer and prompt.
    m.RemoveWordLine(&m.Lines[0]);
    // CAT leaves both lists, from position 0 of the answers but position 1 of the prompts.
    EXPECT_EQ(m.AnswerWords, (std::vector<std::string>{"DOG", "COW"}));
    EXPECT_EQ(m.PromptWords, (std::vector<std::string>{"COW", "DOG"}));
    // The copy has the same end points but another address, so nothing is removed: the pointer
    // must point into Lines.
    WordLine copy = m.Lines[0];
    m.RemoveWordLine(&copy);
    EXPECT_EQ(m.Lines.size(), 2u);
}

TEST(WordMapTest, SortedPromptsKeepTheirIndexes) {
    WordMap m;
    m.PromptWords = {"pear", "Apple", "fig", "apple"};
    // Sorting ignores case, and words that then tie keep their file order: "Apple" (1) stays ahead
    // of "apple" (3). The indexes lead back to the unsorted prompts.
    auto [words, indexes] = m.GetSortedPromptWordsAndIndexesForNonSentence();
    EXPECT_EQ(words, (std::vector<std::string>{"Apple", "apple", "fig", "pear"}));
    EXPECT_EQ(indexes, (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(m.GetSortedPromptWords(), words);
}

TEST(WordMapTest, ReverseEdits) {
    WordMap m = SmallMap();
    // Turns round the letters in the grid, not the line, so the same line now reads TAC. Reversing
    // the whole grid afterwards puts the last letter, X, first and the T of cell 0 last.
    m.ReverseCharsByWordLine(m.Lines[0]);
    EXPECT_EQ(m.GetMapCharsByWordLine(m.Lines[0]), "TAC");
    m.ReverseMapChars();
    EXPECT_EQ(m.CharID.front(), 'X');
    EXPECT_EQ(m.CharID.back(), 'T');
    EXPECT_TRUE(WordMap::IsValidWord(""));
    EXPECT_FALSE(WordMap::IsValidWord("ab1"));
}
