#pragma once
#include <string>

namespace Plinthar {

// A player's group in an experiment; Invalidate when the player is in none.
// A group is an index into the experiment's variants, counted from 1.
enum class ExperimentGroup { Invalidate = 0, A, B, C, D, E, F, G, H };

// "Invalidate", "A" .. "H"; the number for anything else.
std::string ToString(ExperimentGroup group);

}  // namespace Plinthar
