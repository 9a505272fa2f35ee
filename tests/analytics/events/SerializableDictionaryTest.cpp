/*
 * Pins the stored form of a string-to-int SerializableDictionary: two parallel JSON lists, keys
 * and values, built from the map on writing and paired up again by position on reading.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/events/SerializableDictionary.h"
#include "engine/core/Json.h"

namespace {

using Corvelle::Analysis::SerializableDictionary;
using Counts = SerializableDictionary<std::string, int>;

struct Holder {
    Counts counts;
    QM_FIELDS(Holder, counts)
};

TEST(SerializableDictionaryTest, WritesTheTwoListsInKeyOrder) {
    Holder holder;
    // Inserted in reverse, so the sorted output comes from the map and not from the order of
    // insertion.
    holder.counts.Dictionary()["b"] = 2;
    holder.counts.Dictionary()["a"] = 1;
    EXPECT_EQ(engine::ToJson(holder).dump(), R"({"counts":{"keys":["a","b"],"values":[1,2]}})");
    // Written from a copy: the live map is what the owner keeps using.
    EXPECT_TRUE(holder.counts.Keys().empty());
}

TEST(SerializableDictionaryTest, ReadsTheStoredListsBackIntoTheMap) {
    // The key list decides which entries exist. A key without a value gets 0, a value without a
    // key is dropped, and a repeated key keeps its last value: a=1, b=2, a=3 ends as a=3, b=2.
    // Missing lists read as an empty map.
    struct Case {
        const char* stored;
        std::map<std::string, int> expected;
    } cases[] = {
        {R"({"keys":["a","b","c"],"values":[4]})", {{"a", 4}, {"b", 0}, {"c", 0}}},
        {R"({"keys":["a"],"values":[4,5,6]})", {{"a", 4}}},
        {R"({"keys":["a","b","a"],"values":[1,2,3]})", {{"a", 3}, {"b", 2}}},
        {R"({"keys":[],"values":[]})", {}},
        {R"({})", {}},
    };
    for (const auto& c : cases) {
        auto counts = engine::FromJson<Counts>(nlohmann::ordered_json::parse(c.stored));
        EXPECT_EQ(counts.Dictionary(), c.expected) << c.stored;
    }
    // The extra values of a long list are gone at the next write.
    auto longer = engine::FromJson<Counts>(nlohmann::ordered_json::parse(R"({"keys":["a"],"values":[4,5,6]})"));
    EXPECT_EQ(engine::ToJson(longer).dump(), R"({"keys":["a"],"values":[4]})");
}

TEST(SerializableDictionaryTest, AnEmptyOneRoundTrips) {
    Counts fresh;
    auto text = engine::ToJson(fresh).dump();
    EXPECT_EQ(text, R"({"keys":[],"values":[]})");
    EXPECT_TRUE(engine::FromJson<Counts>(nlohmann::ordered_json::parse(text)).Dictionary().empty());
}

}  // namespace
