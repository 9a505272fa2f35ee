/*
 * Checks the seeded generator, its static counterpart and Shuffle: equal seeds repeat a sequence,
 * values stay in range, and every value of a small range turns up. The seeds are fixed, so each
 * run sees the same draws. Integer ranges leave out the upper bound, while float ranges may
 * include it.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

using engine::Random;

namespace {

// Advances the caller's generator, so a second call goes on where the first stopped.
std::vector<int> Draws(Random& rng, int n, int max) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(rng.Next(max));
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    auto first = Draws(a, 50, 1000);
    EXPECT_EQ(first, Draws(b, 50, 1000));
    EXPECT_NE(first, Draws(c, 50, 1000));
    // Pinned (checked against a separate model of SplitMix64): a change of
    // algorithm would silently change every seeded shuffle.
    Random pinned(2025);
    EXPECT_EQ(Draws(pinned, 8, 100), (std::vector<int>{75, 24, 84, 63, 13, 80, 22, 59}));
}

TEST(RandomTest, InstanceRanges) {
    Random rng(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Next(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
        double d = rng.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        int n = rng.Next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, INT_MAX);
        // The span is 2^32 - 1, too wide for an int, so max - min has to be worked out in a wider
        // or unsigned type.
        int wide = rng.Next(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(seen.size(), 6u) << "every value of the range turns up";
    EXPECT_EQ(rng.Next(0), 0);
    EXPECT_EQ(rng.Next(5, 5), 5);
    EXPECT_THROW(rng.Next(-1), std::out_of_range);
    // An instance throws for reversed bounds, while the static Range below gives back its first
    // argument.
    EXPECT_THROW(rng.Next(5, 4), std::out_of_range);
}

TEST(RandomTest, EngineStyleStaticSource) {
    Random::InitState(99);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0.0f, 1.0f));
    Random::InitState(99);
    std::vector<float> again;
    for (int i = 0; i < 20; ++i) again.push_back(Random::Range(0.0f, 1.0f));
    EXPECT_EQ(first, again);

    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_TRUE(v >= 0 && v < 3) << v;
        seen.insert(v);
        float f = Random::Range(0.1f, 0.3f);
        ASSERT_TRUE(f >= 0.1f && f <= 0.3f) << f;
        float u = Random::Value();
        ASSERT_TRUE(u >= 0.0f && u <= 1.0f) << u;
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, ShuffleIsASeededPermutation) {
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    auto a = items, b = items;
    Random r1(5), r2(5);
    engine::Shuffle(a, r1);
    engine::Shuffle(b, r2);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, items);
    // Sorting back to 0..19 proves that no item was lost or doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, items);

    // With zero or one item there is nothing to swap, and the vector must come back unchanged.
    std::vector<int> empty, one{1};
    engine::Shuffle(empty, r1);
    engine::Shuffle(one, r1);
    EXPECT_EQ(one, std::vector<int>{1});
}

}  // namespace
