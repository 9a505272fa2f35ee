#pragma once
#include <string>

#include "game/data/config/BonusWordLexicon.h"
#include "game/data/levels/WordLine.h"
#include "game/data/levels/WordMap.h"

// What judging reads of a level's run-time state (LevelRuntimeData is one).
class ISwipeState {
public:
    using WordLine = Gridquest::LevelDataStructure::WordLine;

    // Found or hinted: the same line in either direction.
    virtual bool IsFoundLine(const WordLine& line) const = 0;
    virtual const WordLine* FindHintLine(const WordLine& line) const = 0;
    virtual bool IsFoundBonusWord(const std::string& word) const = 0;

protected:
    ~ISwipeState() = default;
};

// What a finished swipe is. None: nobody judged it (no level in play).
enum class SwipeResult { None, Answer, NearMiss, BonusWord, RepeatBonusWord, RepeatAnswer, Invalid };

struct SwipeVerdict {
    SwipeResult result = SwipeResult::None;
    // Answer, NearMiss, RepeatAnswer: the index of the map's line.
    int answerIndex = -1;
    // NearMiss: the answer the swipe overshot, upper-cased, as it is reported.
    std::string word;
    // Answer, NearMiss: found on a hinted line.
    bool hinted = false;
};

struct SwipeOptions {
    // Classic level 1 teaches the board: a lexicon word there is no bonus word.
    bool lexiconWordsInvalid = false;
    // A quick swipe that overshot an unfound answer by one letter counts as
    // that answer (the "link_test" group that has it, within the profile's
    // finish-time threshold).
    bool nearMiss = false;
};

// Judges one finished swipe, in this precedence: an unfound answer line
// (either direction); a lexicon word that is no answer (invalid while
// lexiconWordsInvalid, a repeat when already found, else a bonus word); a
// near miss; the same found answer again in the same direction (a repeat);
// anything else is invalid. Reads only its arguments and changes nothing.
SwipeVerdict JudgeSwipe(const Gridquest::LevelDataStructure::WordMap& map, const ISwipeState& state,
                        const GameFramework::Config::BonusWordLexicon& lexicon, const SwipeOptions& options,
                        const Gridquest::LevelDataStructure::WordLine& searchLine, const std::string& searchWord);
