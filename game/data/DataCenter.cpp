#include "game/data/DataCenter.h"

bool DataCenter::IsLevelDataValid(int id, LevelMode mode) const {
    (void)id;
    (void)mode;
    return false;
}
