#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/data/config/EffectManager.h"
#include "game/screens/UISettleView.h"

namespace {

TEST(UISettleViewTest, AnyFourLevelEndsInARowShowFourDifferentTitles) {
    engine::Random::InitState(7);
    std::vector<int> titles;
    for (int i = 0; i < 60; ++i) titles.push_back(UISettle::GetTitle());
    for (int t : titles) {
        EXPECT_GE(t, 0);
        EXPECT_LE(t, 4);
    }
    for (std::size_t i = 0; i + 4 <= titles.size(); ++i) {
        const std::set<int> four(titles.begin() + static_cast<std::ptrdiff_t>(i), titles.begin() + static_cast<std::ptrdiff_t>(i + 4));
        EXPECT_EQ(four.size(), 4u) << "at " << i;
    }
}

// By hand with the profile's 50 degrees, height ratio 1 and base distance
// 100: L = d / sin 50 = 130.54 for d = 100, and k = (d + L) / 100.
TEST(UISettleViewTest, TheGlowsControlPointsLeanByTheRhomboidsAngle) {
    const auto& p = EffectManager::Instance().Profile();
    ASSERT_EQ(p.GameSuccess_GlowFlyRhomboidDegree, 50.0f);
    ASSERT_EQ(p.GameSuccess_GlowFlyRhomboidHeightRatio, 1.0f);
    ASSERT_EQ(p.GameSuccess_GlowFlyBaseDistance, 100);
    struct Case {
        engine::Vector2 s, e;
        engine::Vector3 c1, c2;
    };
    const Case cases[] = {
        // Rightwards: phi = alpha + theta = 50 degrees.
        {{0, 0}, {100, 0}, {83.91f, 100.0f, 0}, {183.91f, 100.0f, 0}},
        // Straight down (dx 0, dy < 0): phi = theta - alpha = -40 degrees.
        {{0, 0}, {0, -100}, {100.0f, -83.91f, 0}, {100.0f, -183.91f, 0}},
        // Leftwards (dy 0, dx < 0): phi = alpha - theta = 130 degrees.
        {{0, 0}, {-100, 0}, {-83.91f, 100.0f, 0}, {-183.91f, 100.0f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e.x + 1000 * c.e.y);
        const auto [c1, c2, k] = UISettle::CalculateControlPoint(c.s, c.e);
        EXPECT_NEAR(c1.x, c.c1.x, 0.01f);
        EXPECT_NEAR(c1.y, c.c1.y, 0.01f);
        EXPECT_NEAR(c2.x, c.c2.x, 0.01f);
        EXPECT_NEAR(c2.y, c.c2.y, 0.01f);
        EXPECT_EQ(c1.z, 0.0f);
        EXPECT_NEAR(k, 2.3054f, 1e-3);
    }
}

}  // namespace
