#pragma once
#include <string>

#include "game/data/levels/WordMap.h"

namespace qmtest {

// A 4 x 4 grid, rows:  CATS / XOXX / XXWX / DOGX, with CAT, DOG and COW (the
// level-model tests build the same grid).
inline Gridquest::LevelDataStructure::WordMap SmallWordMap() {
    using Gridquest::LevelDataStructure::WordLine;
    Gridquest::LevelDataStructure::WordMap m;
    m.Row = 4;
    m.Column = 4;
    for (char c : std::string("CATSXOXXXXWXDOGX")) m.CharID.push_back(c);
    m.Lines = {WordLine({0, 0}, {2, 0}), WordLine({0, 3}, {2, 3}), WordLine({0, 0}, {2, 2})};
    m.AnswerWords = {"CAT", "DOG", "COW"};
    m.PromptWords = m.AnswerWords;
    return m;
}

}  // namespace qmtest
