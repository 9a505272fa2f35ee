/*
 * Pins the exact results of the GameUtils helpers for version numbers, text hashes, JSON layout
 * and shuffling, with edge cases such as empty input. The shuffle draws on the engine's shared
 * random state, so its test seeds that state before comparing orders.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/common/GameUtils.h"

namespace {

TEST(GameUtilsTest, VersionsJoinTheirPartsIntoOneNumber) {
    struct Case {
        const char* version;
        int expected;
    };
    // The parts join as digits, without place weights: "1", "10", "0" give 1100, just as "11.0.0"
    // would.
    for (auto [version, expected] : {Case{"", 0}, Case{"1.2.3", 123}, Case{"1.10.0", 1100}, Case{"2.0.15", 2015}, Case{"7", 7}}) {
        EXPECT_EQ(GameUtils::CovertVersionToInt(version), expected) << version;
    }
    EXPECT_THROW(GameUtils::CovertVersionToInt("1.x.0"), std::invalid_argument);
    // The joined digits, 9999999999, exceed the largest 32-bit int, 2147483647.
    EXPECT_THROW(GameUtils::CovertVersionToInt("99.999.99999"), std::out_of_range);
}

TEST(GameUtilsTest, HashIsFnv1aOverUtf16Units) {
    struct Case {
        const char* text;
        int expected;
    };
    for (auto [text, expected] : {
             // With no units to mix in, the FNV offset basis 2166136261 remains, which is
             // -2128831035 as a signed 32-bit int.
             Case{"", -2128831035},
             Case{"abc", 440920331},
             Case{"中", 677484088},      // one 16-bit unit, not its three UTF-8 bytes (-1203317772)
             Case{"😀", -885930824},     // a surrogate pair: two units
         }) {
        EXPECT_EQ(GameUtils::GetHash(text), expected) << text;
    }
}

TEST(GameUtilsTest, JsonFormatterIndentsByFourSpacesALevel) {
    EXPECT_EQ(GameUtils::JsonFormatter(R"({"a":[1,2]})"), "{\n    \"a\": [\n        1,\n        2\n    ]\n}");
    // An empty object still gets its line break and indent.
    EXPECT_EQ(GameUtils::JsonFormatter("{}"), "{\n    \n}");
    // Inside strings nothing changes; an escaped quote does not end one, an
    // escaped backslash before a quote does.
    EXPECT_EQ(GameUtils::JsonFormatter(R"({"k":"a,\"b:{"})"), "{\n    \"k\": \"a,\\\"b:{\"\n}");
    EXPECT_EQ(GameUtils::JsonFormatter(R"(["x\\",1])"), "[\n    \"x\\\\\",\n    1\n]");
}

TEST(GameUtilsTest, RandomSoftShufflesInPlace) {
    std::vector<int> empty;
    GameUtils::RandomSoft(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    GameUtils::RandomSoft(one);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> sorted(20);
    for (int i = 0; i < 20; ++i) sorted[static_cast<std::size_t>(i)] = i;
    engine::Random::InitState(42);
    auto list = sorted;
    GameUtils::RandomSoft(list);
    EXPECT_NE(list, sorted);
    auto again = sorted;
    // The same seed must repeat the same order.
    engine::Random::InitState(42);
    GameUtils::RandomSoft(again);
    EXPECT_EQ(again, list);  // the engine's source decides
    // Sorting comes last because it destroys the shuffled order; it shows that no element was lost
    // or doubled.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, sorted);
}

}  // namespace
