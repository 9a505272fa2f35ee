#pragma once
#include "game/app/Singleton.h"
#include "game/data/GridquestType.h"

// The game-data hub. Only what the level catalogue needs so far; the player's
// records fill in the rest.
class DataCenter : public Singleton<DataCenter> {
public:
    // Whether the saved level record of `mode` belongs to level `id` and may
    // be resumed. No records are kept yet, so none is.
    bool IsLevelDataValid(int id, LevelMode mode) const;
};
