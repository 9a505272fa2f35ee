/*
 * Tests how the options registry checks, lists and writes rows, without opening a window. Text is
 * parsed by the row's kind first, then held against its range if it has one, and only an accepted
 * value reaches the write function. A refused write returns false and leaves an alert in the tool
 * kit, so both static stores are reset around the fixture's tests. Listing merges the rows of all
 * registered containers and orders them within their categories.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/OptionsRegistry.h"
#include "support/PlayerFixture.h"

using namespace Pryglass;

namespace {

class Rows : public IOptionContainer {
public:
    std::vector<OptionDefinition> rows;
    // Returns a copy, so a caller can reorder its list without touching the rows set up by the
    // test.
    std::vector<OptionDefinition> GetOptions() override { return rows; }
};

// Makes a row with no read or write function, which the test adds where it needs them. An empty
// sort marks the row as unsorted, which is not the same as 0.
OptionDefinition Row(std::string category, std::string name, std::optional<int> sort, OptionKind kind = OptionKind::Int) {
    OptionDefinition row;
    row.category = std::move(category);
    row.displayName = std::move(name);
    row.sort = sort;
    row.kind = kind;
    return row;
}

class OptionsRegistryTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        OptionsRegistry::Reset();
        DebugBoxToolKit::Reset();
    }
    void TearDown() override {
        OptionsRegistry::Reset();
        DebugBoxToolKit::Reset();
        PlayerTest::TearDown();
    }
};

TEST(OptionValueParse, AcceptsOnlyWholeValuesOfTheRowsType) {
    struct Case {
        OptionKind kind;
        std::string text;
        // The text to pass on, or empty for a refusal. It can differ from the input: "true" is
        // turned into "True", the spelling used for switches.
        std::optional<std::string> parsed;
    };
    // The number cases sit on the edges of each type: 2147483647, 65535 and 4294967295 are the
    // largest values of the three integer kinds, and one more is refused. Leading blanks and
    // trailing letters are refused too, while a text row keeps its blanks.
    const std::vector<Case> cases = {
        {OptionKind::Int, "200", "200"},
        {OptionKind::Int, "-5", "-5"},
        {OptionKind::Int, "2147483647", "2147483647"},
        {OptionKind::Int, "2147483648", std::nullopt},  // past int: refused, not wrapped
        {OptionKind::Int, "12abc", std::nullopt},
        {OptionKind::Int, " 12", std::nullopt},
        {OptionKind::Int, "", std::nullopt},
        {OptionKind::Int, "-", std::nullopt},
        {OptionKind::Int, "1.5", std::nullopt},
        {OptionKind::UInt16, "9999", "9999"},
        {OptionKind::UInt16, "65536", std::nullopt},
        {OptionKind::UInt16, "-1", std::nullopt},
        {OptionKind::UInt32, "4294967295", "4294967295"},
        {OptionKind::UInt32, "4294967296", std::nullopt},
        {OptionKind::Float, "1.25", "1.25"},
        {OptionKind::Float, "nan", std::nullopt},
        {OptionKind::Float, "1e99", std::nullopt},
        {OptionKind::Bool, "true", "True"},
        {OptionKind::Bool, "False", "False"},
        {OptionKind::Bool, "1", std::nullopt},
        {OptionKind::Text, " any text ", " any text "},
    };
    for (const auto& c : cases) {
        auto row = Row("c", "n", std::nullopt, c.kind);
        EXPECT_EQ(ParseOptionValue(row, c.text), c.parsed) << static_cast<int>(c.kind) << " '" << c.text << "'";
    }
    auto choice = Row("c", "n", std::nullopt, OptionKind::Choice);
    choice.choices = {"A", "B"};
    // A choice must be one of the listed texts; the list is the whole range of the row.
    EXPECT_EQ(ParseOptionValue(choice, "B"), "B");
    EXPECT_EQ(ParseOptionValue(choice, "C"), std::nullopt);
}

TEST_F(OptionsRegistryTest, BadInputAlertsAndLeavesTheValueAlone) {
    auto row = Row("游戏", "增加金币", 0);
    std::vector<std::string> written;
    row.read = [] { return std::string("100"); };
    // Records each value that gets through, so an empty list proves that a refused text never
    // reached the row.
    row.write = [&](const std::string& v) { written.push_back(v); };

    // Would be 1000 as a floating-point number, but a whole-number row takes digits and a sign
    // only.
    EXPECT_FALSE(OptionsRegistry::Write(row, "1e3"));
    EXPECT_TRUE(written.empty());
    ASSERT_EQ(DebugBoxToolKit::Alerts().size(), 1u);
    // The alert names the row and repeats the bad text, so the user can tell which entry was
    // refused.
    EXPECT_NE(DebugBoxToolKit::Alerts()[0].message.find("增加金币"), std::string::npos);
    EXPECT_NE(DebugBoxToolKit::Alerts()[0].message.find("1e3"), std::string::npos);
    EXPECT_EQ(DebugBoxToolKit::Alerts()[0].type, MessageType::Warning);

    EXPECT_TRUE(OptionsRegistry::Write(row, "300"));
    EXPECT_EQ(written, std::vector<std::string>{"300"});

    auto readOnly = Row("游戏", "当前版本", std::nullopt, OptionKind::Text);
    readOnly.read = [] { return std::string("1.0"); };
    // The text would parse, but the row has no write function. This counts as a refusal and raises
    // the second alert.
    EXPECT_FALSE(OptionsRegistry::Write(readOnly, "2.0"));
    EXPECT_EQ(DebugBoxToolKit::Alerts().size(), 2u);
}

TEST_F(OptionsRegistryTest, ListsByCategoryThenSortWithUnsortedRowsLast) {
    Rows first;
    // Given out of order on purpose. In A, sort 0 precedes 2 and the unsorted row goes last,
    // although it was declared first.
    first.rows = {Row("A", "a-late", std::nullopt), Row("B", "b1", 1), Row("A", "a2", 2), Row("A", "a0", 0)};
    Rows second;
    // b0 comes from the second container yet is listed before b1 of the first, so sorting runs
    // across containers and not within each one.
    second.rows = {Row("B", "b0", 0), Row("C", "c", std::nullopt)};
    OptionsRegistry::AddOptionContainer(&first);
    OptionsRegistry::AddOptionContainer(&first);  // once only
    OptionsRegistry::AddOptionContainer(&second);
    OptionsRegistry::AddOptionContainer(nullptr);

    std::vector<std::string> names;
    for (const auto& row : OptionsRegistry::Options()) names.push_back(row.displayName);
    EXPECT_EQ(names, (std::vector<std::string>{"a0", "a2", "a-late", "b0", "b1", "c"}));

    OptionsRegistry::RemoveOptionContainer(&first);
    EXPECT_FALSE(OptionsRegistry::Contains(&first));
    // Only b0 and c are left. One removal is enough although the first container was added twice.
    EXPECT_EQ(OptionsRegistry::Options().size(), 2u);
}

TEST_F(OptionsRegistryTest, ANumberRangeRefusesValuesOutsideIt) {
    std::vector<std::string> written;
    for (OptionKind kind : {OptionKind::Int, OptionKind::Float}) {
        auto row = Row("c", "范围", std::nullopt, kind);
        // Both ends belong to the range: 0 and 10 are accepted below, 11 and -1 are not.
        row.Apply(NumberRangeAttribute(0, 10));
        row.write = [&](const std::string& v) { written.push_back(v); };
        for (const std::string text : {"11", "-1", "10.5"}) {
            // Clears the alerts of the previous value, so that a count of one belongs to this
            // write.
            DebugBoxToolKit::Reset();
            EXPECT_FALSE(OptionsRegistry::Write(row, text)) << text;
            if (kind == OptionKind::Int && text == "10.5") continue;  // refused as not whole
            ASSERT_EQ(DebugBoxToolKit::Alerts().size(), 1u) << text;
            EXPECT_NE(DebugBoxToolKit::Alerts()[0].message.find("范围"), std::string::npos);
            // The alert states the allowed range, which the user cannot see from the value alone.
            EXPECT_NE(DebugBoxToolKit::Alerts()[0].message.find("0..10"), std::string::npos);
        }
        EXPECT_TRUE(OptionsRegistry::Write(row, "10"));
        EXPECT_TRUE(OptionsRegistry::Write(row, "0"));
    }
    // Two accepted values for each of the two kinds, in the order written. The float row passes on
    // "10" as it was typed, without adding decimals.
    EXPECT_EQ(written, (std::vector<std::string>{"10", "0", "10", "0"}));
}

}  // namespace
