/*
 * Checks FindUnplayableReason, which returns an empty string for a map that can be played and
 * otherwise a sentence naming the fault. Small() builds a sound 3 x 3 map, and each case of the
 * table damages a fresh copy of it and looks for the expected words in the reason.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/data/levels/WordMapCheck.h"

using namespace Gridquest::LevelDataStructure;

namespace {

// A 3 x 3 grid with CAT across the top and DOG down the right-hand side:
//     C A T
//     X Y O
//     Z W G   (D is not there: DOG reads T-O-G, so the answer is "TOG")
WordMap Small() {
    // Points are (column, row) and letters are stored row by row. The third line, (0, 0) to (2,
    // 2), therefore reads cells 0, 4 and 8: C, Y, G.
    WordMap m;
    m.SearchType = GridquestType::Theme;
    m.Row = 3;
    m.Column = 3;
    m.CharID = {'C', 'A', 'T', 'X', 'Y', 'O', 'Z', 'W', 'G'};
    m.Lines = {WordLine({0, 0}, {2, 0}), WordLine({2, 0}, {2, 2}), WordLine({0, 0}, {2, 2})};
    m.AnswerWords = {"CAT", "TOG", "CYG"};
    m.PromptWords = m.AnswerWords;
    return m;
}

TEST(WordMapCheck, APlayableMapPasses) {
    EXPECT_EQ(FindUnplayableReason(Small()), "");
    WordMap reversed = Small();
    // The line now runs right to left and reads TAC, so the answer has to be turned round with it.
    reversed.Lines[0] = WordLine({2, 0}, {0, 0});
    reversed.AnswerWords[0] = reversed.PromptWords[0] = "tac";  // letters compare without case
    EXPECT_EQ(FindUnplayableReason(reversed), "");
}

// Some maps break more than one rule, and the expected text then fixes which is reported first. In
// "two answers on one line", TOG is put on CAT's line backwards, where its letters are wrong too,
// yet the shared line is named. The 100 x 100 case supplies all 10,000 letters, so its size is the
// only fault in the grid.
TEST(WordMapCheck, EachFaultThatStopsALevelIsNamed) {
    const struct {
        const char* name;
        std::function<void(WordMap&)> damage;
        const char* reason;
    } cases[] = {
        {"100 x 100", [](WordMap& m) { m.Row = m.Column = 100; m.CharID.assign(10000, 'A'); },
         "the grid is 100 x 100; a board lays out 1 to 12 cells a side"},
        {"no rows", [](WordMap& m) { m.Row = 0; }, "the grid is 0 x 3"},
        {"short of letters", [](WordMap& m) { m.CharID.pop_back(); }, "the grid has 8 letters for 9 cells"},
        {"no lines", [](WordMap& m) { m.Lines.clear(); m.AnswerWords.clear(); m.PromptWords.clear(); },
         "it has no answer lines"},
        {"an extra answer", [](WordMap& m) { m.AnswerWords.push_back("ZW"); m.PromptWords.push_back("ZW"); },
         "4 answers for 3 lines"},
        {"off the grid", [](WordMap& m) { m.Lines[1] = WordLine({2, 0}, {2, 3}); },
         "answer 1 (\"TOG\") runs from (2, 0) to (2, 3), off the grid"},
        {"far off the grid", [](WordMap& m) { m.Lines[0] = WordLine({0, 0}, {2147483647, 0}); }, "off the grid"},
        {"a bent line", [](WordMap& m) { m.Lines[2] = WordLine({0, 0}, {2, 1}); },
         "answer 2 (\"CYG\") runs from (0, 0) to (2, 1), not a straight line"},
        {"two answers on one line", [](WordMap& m) { m.Lines[1] = WordLine({2, 0}, {0, 0}); },
         "answer 1 (\"TOG\") lies on the line of answer 0"},
        {"letters that spell another word", [](WordMap& m) { m.AnswerWords[1] = m.PromptWords[1] = "DOG"; },
         "answer 1 (\"DOG\") reads \"TOG\" on the grid"},
        {"a word longer than its line", [](WordMap& m) { m.AnswerWords[0] = m.PromptWords[0] = "CATS"; },
         "answer 0 (\"CATS\") reads \"CAT\" on the grid"},
        {"prompts of other words", [](WordMap& m) { m.PromptWords[0] = "DOG"; }, "the prompts do not match the answers"},
        {"an empty prompt", [](WordMap& m) { m.SearchType = GridquestType::Rhyme; m.PromptWords[2] = ""; },
         "a prompt is empty"},
        {"more answers than cells", [](WordMap& m) {
             // Three answers plus seven make 10 for 9 cells. The added lines also repeat one
             // another and have no prompts, so the count must be checked before those rules.
             for (int i = 0; i < 7; ++i) {
                 m.Lines.push_back(WordLine({0, 2}, {1, 2}));
                 m.AnswerWords.push_back("ZW");
             }
         }, "10 answers on a grid of 9 cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WordMap m = Small();
        c.damage(m);
        std::string reason = FindUnplayableReason(m);
        // A substring is enough, so a case may give just the part of the sentence that matters.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

}  // namespace
