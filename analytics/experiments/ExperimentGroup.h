#pragma once

namespace Plinthar {

// A player's group in an experiment; Invalidate when the player is in none.
enum class ExperimentGroup { Invalidate = 0, A, B, C, D, E, F, G, H };

}  // namespace Plinthar
