#pragma once
#include <string>

#include "game/data/levels/WordMap.h"

namespace Gridquest::LevelDataStructure {

// The largest grid side the word board lays out: its cell, letter and
// hotspot sizes are fitted for grids of up to about a dozen cells a side;
// beyond, letters outgrow their cells and every frame costs more.
inline constexpr int MaxGridSide = 12;

// Why `map` cannot be played to its end, in a few words naming the first
// fault found; empty when it can. Checked: the grid's size and letters'
// count, at least one answer, every answer on a straight line of the grid
// (across, down or at 45 degrees) that spells it, no two answers on one line,
// and prompts that fit the answers. Safe on any map a file can produce.
std::string FindUnplayableReason(const WordMap& map);

}  // namespace Gridquest::LevelDataStructure
