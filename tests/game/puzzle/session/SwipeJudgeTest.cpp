/*
 * Runs JudgeSwipe over a table of swipes on one small map and compares the verdict field by field.
 * The judge reads the level's progress through ISwipeState, which State implements with plain
 * lists, so no level or game service has to be started. Each row sets up what was found and hinted
 * before, the options and the swipe, and together the rows pin down which rule wins when several
 * fit.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/config/BonusWordLexicon.h"
#include "game/data/levels/SmallWordMap.h"
#include "game/puzzle/session/SwipeJudge.h"

using Gridquest::LevelDataStructure::WordLine;
using Gridquest::LevelDataStructure::WordMap;

namespace {

// What the level has found and hinted so far.
struct State final : ISwipeState {
    std::vector<WordLine> found;
    std::vector<WordLine> hints;
    std::vector<std::string> bonusWords;

    bool IsFoundLine(const WordLine& line) const override {
        return std::any_of(found.begin(), found.end(), [&](const WordLine& f) { return WordLine::IsSameLine(f, line); });
    }
    // The pointer leads into hints, so it holds only as long as that list is not changed. Null
    // means the line was not hinted.
    const WordLine* FindHintLine(const WordLine& line) const override {
        for (const auto& hint : hints) {
            if (WordLine::IsSameLine(hint, line)) return &hint;
        }
        return nullptr;
    }
    bool IsFoundBonusWord(const std::string& word) const override {
        return std::find(bonusWords.begin(), bonusWords.end(), word) != bonusWords.end();
    }
};

TEST(SwipeJudgeTest, JudgesEachSwipeByThePrecedenceOfItsRules) {
    const WordMap map = qmtest::SmallWordMap();  // answers CAT, DOG, COW
    // "cow" is an answer and "cats" runs on from CAT, so both words fit two rules at once and show
    // which one comes first.
    const GameFramework::Config::BonusWordLexicon lexicon(R"({"Words":["cats","cow","tax"]})");
    const WordLine cat = map.Lines[0];
    const WordLine dog = map.Lines[1];
    // One cell longer than CAT, which ends at column 2; dogx overshoots DOG in the same way.
    const WordLine cats({0, 0}, {3, 0});
    const WordLine dogx({0, 3}, {3, 3});
    const SwipeOptions plain;
    SwipeOptions tutorial;
    tutorial.lexiconWordsInvalid = true;
    SwipeOptions quick;
    quick.nearMiss = true;

    struct Case {
        const char* name;
        WordLine line;
        std::string word;
        std::vector<WordLine> found;
        std::vector<WordLine> hints;
        std::vector<std::string> bonusWords;
        SwipeOptions options;
        SwipeResult result;
        // The index of the answer line, or -1 when the verdict concerns none. A repeated answer
        // still names its line.
        int answerIndex;
        // Filled for near misses alone, where the answer differs from what was swiped: "DOGX" is
        // reported as "DOG". In the other rows it stays empty.
        std::string reportedWord;
        bool hinted;
    };
    const Case cases[] = {
        {"answer", cat, "CAT", {}, {}, {}, plain, SwipeResult::Answer, 0, "", false},
        {"reversed answer", WordLine({2, 0}, {0, 0}), "TAC", {}, {}, {}, plain, SwipeResult::Answer, 0, "", false},
        {"hinted answer", dog, "DOG", {}, {dog}, {}, plain, SwipeResult::Answer, 1, "", true},
        {"hinted answer swiped backwards", WordLine({2, 3}, {0, 3}), "GOD", {}, {dog}, {}, plain, SwipeResult::Answer, 1, "", true},
        {"an answer line wins over its word in the lexicon", map.Lines[2], "COW", {}, {}, {}, tutorial, SwipeResult::Answer, 2, "", false},
        {"bonus word", cats, "CATS", {}, {}, {}, plain, SwipeResult::BonusWord, -1, "", false},
        {"repeated bonus word", cats, "CATS", {}, {}, {"CATS"}, plain, SwipeResult::RepeatBonusWord, -1, "", false},
        {"repeated answer", cat, "CAT", {cat}, {}, {}, plain, SwipeResult::RepeatAnswer, 0, "", false},
        {"a found answer swiped backwards", WordLine({2, 0}, {0, 0}), "TAC", {cat}, {}, {}, plain, SwipeResult::Invalid, -1, "", false},
        {"no word", WordLine({1, 1}, {1, 3}), "OXO", {}, {}, {}, plain, SwipeResult::Invalid, -1, "", false},
        {"tutorial: a lexicon word is no bonus", cats, "CATS", {}, {}, {}, tutorial, SwipeResult::Invalid, -1, "", false},
        {"near miss", dogx, "DOGX", {}, {}, {}, quick, SwipeResult::NearMiss, 1, "DOG", false},
        {"hinted near miss", dogx, "dogx", {}, {dog}, {}, quick, SwipeResult::NearMiss, 1, "DOG", true},
        {"no near miss unless allowed", dogx, "DOGX", {}, {}, {}, plain, SwipeResult::Invalid, -1, "", false},
        {"no near miss of a found answer", dogx, "DOGX", {dog}, {}, {}, quick, SwipeResult::Invalid, -1, "", false},
        {"a bonus word wins over a near miss", cats, "CATS", {}, {}, {}, quick, SwipeResult::BonusWord, -1, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each row, so nothing found in one swipe can affect the next.
        State state;
        state.found = c.found;
        state.hints = c.hints;
        state.bonusWords = c.bonusWords;
        const SwipeVerdict verdict = JudgeSwipe(map, state, lexicon, c.options, c.line, c.word);
        EXPECT_EQ(verdict.result, c.result);
        EXPECT_EQ(verdict.answerIndex, c.answerIndex);
        EXPECT_EQ(verdict.word, c.reportedWord);
        EXPECT_EQ(verdict.hinted, c.hinted);
    }
}

}  // namespace
