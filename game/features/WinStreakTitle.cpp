/*
 * Swaps the cell's two wired pointers for their clone-map counterparts.
 */
#include "game/features/WinStreakTitle.h"

#include "engine/scene/CloneMap.h"

void WinStreakTitle::RemapReferences(const engine::CloneMap& map) {
    IsWinObj = map.Remap(IsWinObj);
    WeekTxt = map.Remap(WeekTxt);
}
