/*
 * Pins the travel key arithmetic of GameConfig, and checks its total against a plain sum of the
 * counts per level.
 */
#include <gtest/gtest.h>

#include "game/data/config/GameConfig.h"

TEST(GameConfigTest, TravelKeysPerLevelAndTheirTotal) {
    const int start = 10;
    EXPECT_EQ(GameConfig::GetTravelKeyCountForLevel(18, start), 1);
    EXPECT_EQ(GameConfig::GetTravelKeyCountForLevel(19, start), 2);
    EXPECT_EQ(GameConfig::GetTravelKeyCountForLevel(20, start), 1);
    EXPECT_EQ(GameConfig::GetTravelKeyCountForLevel(19, 0), 1);
    // The total leaves out the level itself: levels 10 to 20 are eleven levels with one key each,
    // plus the extra key at 19, which makes 12. At the start level nothing comes before, and a
    // start of 0 gives no total at all.
    EXPECT_EQ(GameConfig::GetTotalTravelKeyBeforeLevel(21, start), 12);
    EXPECT_EQ(GameConfig::GetTotalTravelKeyBeforeLevel(10, start), 0);
    EXPECT_EQ(GameConfig::GetTotalTravelKeyBeforeLevel(30, 0), 0);
    // The closed form is the sum of the per-level counts.
    for (int level = start; level < start + 60; ++level) {
        int sum = 0;
        for (int l = start; l < level; ++l) sum += GameConfig::GetTravelKeyCountForLevel(l, start);
        EXPECT_EQ(GameConfig::GetTotalTravelKeyBeforeLevel(level, start), sum) << level;
    }
}

TEST(GameConfigTest, TreasureBoxesAndTravelTargets) {
    EXPECT_EQ(GameConfig::GetNeededTravelKeyByTreasureBox(0), 20);
    EXPECT_EQ(GameConfig::GetNeededTravelKeyByTreasureBox(2), 6);
    EXPECT_EQ(GameConfig::GetNeededTravelKeyByTreasureBox(4), 20);
    EXPECT_EQ(GameConfig::GetTargetNeedKeyCount(1), 2);
    EXPECT_EQ(GameConfig::GetTargetNeedKeyCount(17), 10);
    EXPECT_EQ(GameConfig::GetTreasureBoxIndexByTravelKeys(8), 3);
    EXPECT_EQ(GameConfig::GetNextTargetTravelAdd(50), 30);
    // 120 still belongs to the step that gives 80; one more moves on to 200.
    EXPECT_EQ(GameConfig::GetNextTargetTravelAdd(120), 80);
    EXPECT_EQ(GameConfig::GetNextTargetTravelAdd(121), 200);
}
