/*
 * Tests turning C++ records into JSON and back through a list of fields each record declares.
 * QM_FIELDS or a handwritten Fields() supplies names and member pointers; ToJson, FromJson and
 * ForEachField walk that list. Everything gathers the supported member types in one record, and
 * Sample() fills it with extreme values for the round-trip tests. Reading changes just the fields
 * that are present and not null, and a wrong value throws a JsonError with the path to it.
 */
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "engine/core/Json.h"

using engine::JsonError;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Enums are stored as numbers and checked against their underlying type, which is why 300 is later
// refused as out of range for uint8.
enum class Colour : std::uint8_t { Red = 1, Blue = 7 };
enum Side { Left = -1, Right = 1 };

// The equality operator compares the members themselves, independently of the QM_FIELDS list, so a
// member missing from the list can show up as a difference after a round trip.
struct Cell {
    int Row = 0;
    int Col = 0;
    bool operator==(const Cell&) const = default;
    QM_FIELDS(Cell, Row, Col)
};

// A new member must also be added to QM_FIELDS and to the field count asserted at the end of this
// file; setting it to a non-default value in Sample() makes the round trip cover it.
struct Everything {
    bool Flag = false;
    std::int8_t Tiny = 0;
    std::uint8_t Byte = 0;
    std::uint16_t Short = 0;
    int Int = 0;
    std::int64_t Long = 0;
    std::uint64_t Huge = 0;
    float Single = 0;
    double Real = 0;
    std::string Text;
    Colour Tint = Colour::Red;
    Side Hand = Left;
    std::vector<Cell> Cells;
    std::set<int> Seen;
    std::map<int, std::vector<bool>> Steps;
    std::unordered_map<std::string, Cell> Named;
    std::map<Colour, int> PerColour;
    std::optional<int> Maybe;
    std::optional<Cell> MaybeCell;
    Cell Origin;
    bool operator==(const Everything&) const = default;
    QM_FIELDS(Everything, Flag, Tiny, Byte, Short, Int, Long, Huge, Single, Real, Text, Tint, Hand, Cells, Seen, Steps,
              Named, PerColour, Maybe, MaybeCell, Origin)
};

// Writes its list by hand, without the macro, so that a derived record can extend it.
struct Base {
    int LevelID = -1;
    static constexpr auto Fields() { return std::tuple{engine::Field("LevelID", &Base::LevelID)}; }
};
struct Derived : Base {
    std::string Version = "1";
    // Hides the base's Fields(), so the base list has to be joined in explicitly or LevelID would
    // be lost. The JSON name is free to differ from the member's: Version is stored as "version".
    static constexpr auto Fields() {
        return std::tuple_cat(Base::Fields(), std::tuple{engine::Field("version", &Derived::Version)});
    }
};

// Chooses values that a careless conversion would damage, such as the largest uint64, which a
// double cannot hold exactly. Maybe is 0 and MaybeCell stays empty, so a present zero and an
// absent value are both covered.
Everything Sample() {
    Everything e;
    e.Flag = true;
    e.Tiny = -128;
    e.Byte = 255;
    e.Short = 65535;
    e.Int = std::numeric_limits<int>::min();
    e.Long = std::numeric_limits<std::int64_t>::max();
    e.Huge = std::numeric_limits<std::uint64_t>::max();
    e.Single = 0.1f;
    e.Real = 1.0 / 3.0;
    e.Text = "swipe \"words\" 单词 \n";
    e.Tint = Colour::Blue;
    e.Hand = Right;
    e.Cells = {{1, 2}, {3, 4}};
    e.Seen = {5, 1, 3};
    e.Steps = {{1, {true, false}}, {-2, {}}};
    e.Named = {{"b", {0, 1}}, {"a", {2, 3}}};
    e.PerColour = {{Colour::Blue, 9}};
    e.Maybe = 0;
    e.Origin = {7, 8};
    return e;
}

TEST(JsonTest, RecordRoundTripsThroughTextWithEveryKindOfField) {
    Everything e = Sample();
    auto text = engine::ToJson(e).dump();
    auto back = engine::FromJson<Everything>(ordered_json::parse(text));
    EXPECT_EQ(back, e);
}

// The checks on names rely on ToJson returning an ordered object; plain json would sort the keys.
TEST(JsonTest, WrittenFormKeepsDeclaredOrderAndReadableValues) {
    auto j = engine::ToJson(Sample());
    std::vector<std::string> names;
    for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
    std::vector<std::string> declared;
    engine::ForEachField(Sample(), [&](std::string_view name, const auto&) { declared.emplace_back(name); });
    EXPECT_EQ(names, declared);

    EXPECT_EQ(j["Single"].dump(), "0.1");  // the float's shortest text, not 0.10000000149011612
    EXPECT_EQ(j["Tint"], 7);
    EXPECT_EQ(j["Hand"], 1);
    // Map keys become strings, since JSON allows no other kind of key, and integers and enums are
    // written as their numbers.
    EXPECT_EQ(j["Steps"].dump(), R"({"-2":[],"1":[true,false]})");
    EXPECT_EQ(j["Named"].dump(), R"({"a":{"Row":2,"Col":3},"b":{"Row":0,"Col":1}})");  // sorted
    EXPECT_EQ(j["PerColour"].dump(), R"({"7":9})");
    EXPECT_EQ(j["Seen"].dump(), "[1,3,5]");
    // An empty optional is written as null and not left out, so the list of names stays complete.
    EXPECT_TRUE(j["MaybeCell"].is_null());
    EXPECT_EQ(j["Maybe"], 0);
}

// Bits are compared because -0.0f == 0.0f would hide a lost sign.
TEST(JsonTest, FloatsRoundTripBitForBit) {
    std::vector<float> values = {0.1f,
                                 -0.0f,
                                 1.0f / 3.0f,
                                 16777217.0f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    while (values.size() < 20000) {
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // NaN has many bit patterns and is skipped here; the check after the loop asks just that
        // it comes back as some NaN.
        if (!std::isnan(f)) values.push_back(f);
    }
    for (float f : values) {
        auto text = engine::ToJson(f).dump();
        float back = engine::FromJson<float>(json::parse(text));
        // ASSERT stops at the first mismatch and avoids thousands of similar reports.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << text;
    }
    EXPECT_TRUE(std::isnan(engine::FromJson<float>(json::parse(engine::ToJson(std::nanf("")).dump()))));
    // JSON has no number for infinity, so it is written as a string, which the reader has to
    // accept for floating-point fields.
    EXPECT_EQ(engine::ToJson(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(JsonTest, MissingOrNullFieldsKeepDefaultsAndContainersAreReplaced) {
    Everything e;
    e.Text = "kept";
    e.Int = 42;
    e.Maybe = 5;
    e.Seen = {100};
    // Int is null and Text is missing, so both keep their values, and the unknown key is ignored.
    // Seen is replaced: the result is {1, 2}, without the earlier 100. Origin is read field by
    // field, so Row stays 0 while Col becomes 9.
    engine::FromJson(json::parse(R"({"Int": null, "Seen": [1, 2], "Unknown": {"x": 1}, "Origin": {"Col": 9}})"), e);
    EXPECT_EQ(e.Text, "kept");
    EXPECT_EQ(e.Int, 42);
    EXPECT_EQ(e.Maybe, 5);
    EXPECT_EQ(e.Seen, (std::set<int>{1, 2}));
    EXPECT_EQ(e.Origin, (Cell{0, 9}));

    // Elements have no default to keep: null there is a value, empty for an optional.
    auto opts = engine::FromJson<std::vector<std::optional<int>>>(json::parse("[1, null]"));
    EXPECT_EQ(opts, (std::vector<std::optional<int>>{1, std::nullopt}));
}

// What counts is the value, not the spelling: 3.0 has no fraction and fits an int, while 1.5 is
// refused for an integer field below.
TEST(JsonTest, IntegralRealsReadAsIntegers) {
    EXPECT_EQ(engine::FromJson<int>(json::parse("3.0")), 3);
    EXPECT_EQ(engine::FromJson<float>(json::parse("3")), 3.0f);
}

TEST(JsonTest, WrongTypesNameTheFieldAndTheProblem) {
    struct Case {
        const char* json;
        const char* path;
        const char* problem;
    };
    // The path grows on the way down: a member adds its name, an array its index and a map its
    // quoted key, giving Cells[1].Col or Steps["4"][1]. A bad map key is reported under that key.
    // An error at the root has an empty path.
    const Case cases[] = {
        {R"({"Int": "12"})", "Int", "expected an int32, got string \"12\""},
        {R"({"Byte": 256})", "Byte", "256 is out of range for uint8"},
        {R"({"Huge": -1})", "Huge", "-1 is out of range for uint64"},
        {R"({"Short": 1.5})", "Short", "1.5 is out of range for uint16"},
        {R"({"Flag": 1})", "Flag", "expected a boolean, got 1"},
        {R"({"Single": 1e40})", "Single", "out of range for float"},
        {R"({"Real": "fast"})", "Real", "expected a double, got string \"fast\""},
        {R"({"Text": 5})", "Text", "expected a string, got 5"},
        {R"({"Tint": 300})", "Tint", "out of range for uint8"},
        {R"({"Cells": {}})", "Cells", "expected an array, got object"},
        {R"({"Cells": [{"Row": 1}, {"Col": true}]})", "Cells[1].Col", "expected an int32, got boolean"},
        {R"({"Steps": {"x": []}})", "Steps[\"x\"]", "key \"x\" is not an int32"},
        {R"({"Steps": {"4": [true, 0]}})", "Steps[\"4\"][1]", "expected a boolean, got 0"},
        {R"({"PerColour": {"300": 1}})", "PerColour[\"300\"]", "key \"300\" is not a uint8"},
        {R"({"Named": {"a": [1]}})", "Named[\"a\"]", "expected an object, got array"},
        {R"({"MaybeCell": 3})", "MaybeCell", "expected an object, got 3"},
        {R"([1])", "", "expected an object, got array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Everything e;
        try {
            engine::FromJson(json::parse(c.json), e);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& err) {
            EXPECT_EQ(err.Path(), c.path);
            EXPECT_NE(std::string(err.what()).find(c.problem), std::string::npos) << err.what();
            // With an empty path there is no quoted name to find in the message.
            if (*c.path) {
                EXPECT_NE(std::string(err.what()).find(std::string("'") + c.path + "'"), std::string::npos);
            }
        }
    }
}

// Records also work through nlohmann's own conversions, including inside a vector. Plain json
// sorts its keys, so Col comes before Row here, unlike in ToJson's output. Errors keep their
// JsonError type on this route.
TEST(JsonTest, NlohmannConversionsFindRecords) {
    json j = Cell{1, 2};
    EXPECT_EQ(j.dump(), R"({"Col":2,"Row":1})");
    EXPECT_EQ(j.get<Cell>(), (Cell{1, 2}));
    std::vector<Cell> cells = json::parse(R"([{"Row":5}])").get<std::vector<Cell>>();
    EXPECT_EQ(cells, (std::vector<Cell>{{5, 0}}));
    EXPECT_THROW(json::parse(R"({"Row":"x"})").get<Cell>(), JsonError);
}

TEST(JsonTest, DerivedRecordsListTheirBaseFieldsFirst) {
    Derived d;
    d.LevelID = 3;
    d.Version = "2.0";
    EXPECT_EQ(engine::ToJson(d).dump(), R"({"LevelID":3,"version":"2.0"})");
    // The version key is missing, so the derived member keeps its initializer "1" while the base
    // member is read.
    Derived back = engine::FromJson<Derived>(json::parse(R"({"LevelID":9})"));
    EXPECT_EQ(back.LevelID, 9);
    EXPECT_EQ(back.Version, "1");
}

// The callback receives references to the members: Row gets 10 and Col 11, and the record itself
// shows the change.
TEST(JsonTest, ForEachFieldGivesWritableMembersInOrder) {
    Cell c;
    int next = 10;
    std::string order;
    engine::ForEachField(c, [&](std::string_view name, auto& member) {
        order += name;
        order += ';';
        // The lambda is compiled anew for each member type, so if constexpr drops the assignment
        // where the member is not an int.
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(member)>, int>) member = next++;
    });
    EXPECT_EQ(order, "Row;Col;");
    EXPECT_EQ(c, (Cell{10, 11}));
    // Checked at compile time: a change to the field list of Everything stops the build until this
    // number is updated.
    static_assert(engine::FieldCount<Everything>() == 20);
}

}  // namespace
