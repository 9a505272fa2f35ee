#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "game/data/config/EffectManager.h"

namespace {

// A reward's coins keep their rule (as many coins as intervals fit in one
// flight, each leaving one interval after the one before), but the shipped
// values bring a whole reward in within about two seconds: the defaults'
// 25 coins of 5 s each, 0.2 s apart, took ten, with the screen held.
TEST(EffectProfileTest, TheShippedCoinFlightIsShortWithTheRulesCoinCount) {
    std::ifstream in(std::filesystem::path(QM_SOURCE_DIR) / "assets/Resources/EffectProfile.json");
    ASSERT_TRUE(in);
    EffectProfile profile;
    profile.Override(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "EffectProfile");
    const int coins = static_cast<int>(profile.CoinReward_FlyDuration / profile.CoinReward_FlyInterval);
    EXPECT_EQ(coins, 25);
    const double lastLanding = profile.CoinReward_FlyInterval * (coins - 1) + profile.CoinReward_FlyDuration;
    EXPECT_LE(lastLanding, 2.5);
    EXPECT_GE(profile.CoinReward_FlyDuration, 0.5f) << "each coin still visibly flies";
}

}  // namespace
