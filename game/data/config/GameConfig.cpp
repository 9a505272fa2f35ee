/*
 * Computes travel-key totals, treasure-box steps and travel milestones from plain integers,
 * without any stored state.
 */
#include "game/data/config/GameConfig.h"

int GameConfig::GetTravelKeyCountForLevel(int levelId, int start) {
    if (start <= 0) return 1;
    int d = levelId - start;
    return (d % 2 != 0 && d > 7) ? 2 : 1;
}

int GameConfig::GetTotalTravelKeyBeforeLevel(int levelId, int start) {
    if (start <= 0 || levelId == start) return 0;
    int d = levelId - start;
    if (d < 9) return d;
    // The first 8 levels give one key each, then each pair gives 1 + 2 = 3. With start 1 and level
    // 11, d is 10: 8 + 3 * 1 + 0 = 11.
    return 8 + 3 * ((d - 8) / 2) + (d % 2);
}

int GameConfig::GetTargetNeedKeyCount(int count) {
    if (count < 2) return 2;
    if (count < 8) return 6;
    if (count < 18) return 10;
    return 20;
}

int GameConfig::GetTreasureBoxIndexByTravelKeys(int count) {
    if (count < 2) return 1;
    if (count < 8) return 2;
    if (count < 18) return 3;
    return 4;
}

int GameConfig::GetNeededTravelKeyByTreasureBox(int box) { return box >= 1 && box <= 3 ? 4 * box - 2 : 20; }

int GameConfig::GetNextTargetTravelAdd(int travel) {
    // Each answer leads to the next case: 20 + 30 = 50, 50 + 30 = 80, 80 + 40 = 120.
    switch (travel) {
        case 20:
        case 50:
            return 30;
        case 80:
            return 40;
        case 120:
            return 80;
        default:
            return 200;
    }
}
