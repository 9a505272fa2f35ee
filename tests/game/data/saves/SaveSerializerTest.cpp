/*
 * Checks how save records turn into bytes and back, at three levels. Whole records go through
 * Write and Read on files in a temporary folder, hand-made trees go through Encode and Decode, and
 * ReadSaveValue fills a struct from a tree. Damaged bytes and values that do not fit must end in a
 * SaveFormatError, while absent fields quietly keep their defaults. The last test covers the exact
 * decimal arithmetic behind the money field.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/File.h"
#include "game/data/records/Decimal.h"
#include "game/data/records/LevelData.h"
#include "game/data/saves/SaveSerializer.h"
#include "game/data/records/UserValueStruct.h"
#include "game/data/records/WordBrainRewardType.h"
#include "support/PlayerFixture.h"

namespace {

using Gridquest::LevelDataStructure::WordLine;

// Every kind of value the save records hold, in one record.
struct Everything {
    std::map<int, std::vector<bool>> steps;
    std::map<std::int64_t, std::int64_t> streaks;
    std::map<std::string, engine::TimeSpan> spans;
    std::map<WordBrainRewardType, std::int64_t> buffs;
    std::map<int, UserValueStruct> values;
    std::set<int> hashes;
    Decimal money;
    std::uint8_t small = 0;
    std::uint16_t medium = 0;
    std::uint32_t large = 0;
    float ratio = 0;
    // Starts with a value on purpose. The round trip stores it empty and reads into defaults where
    // it is set, so it comes back empty only if the absence itself was stored.
    std::optional<std::string> missing = "set";
    std::optional<std::string> present;
    std::vector<WordLine> lines;
    // The names are the keys in the stored tree, such as "hashes" and "small" below. Renaming a
    // field would leave its old value unread and the default in place.
    QM_FIELDS(Everything, steps, streaks, spans, buffs, values, hashes, money, small, medium, large, ratio, missing,
              present, lines)
};

SaveSettings In(const qmtest::TempDir& dir, const std::string& name) {
    SaveSettings s;
    s.folder = dir.Path();
    s.path = name;
    return s;
}

TEST(SaveSerializer, EveryRecordTypeRoundTrips) {
    qmtest::TempDir dir;
    Everything in;
    // A negative key and an empty list are included, since both must survive the trip.
    in.steps = {{1, {true, false, true}}, {-3, {}}};
    in.streaks = {{638000000000000000, 638000864000000000}};
    in.spans = {{"guide_1", engine::TimeSpan(0, 1, 2, 3, 4)}, {"中文", engine::TimeSpan(-5)}};
    in.buffs = {{WordBrainRewardType::HintBuy, 42}, {WordBrainRewardType::LightningUse, -1}};
    in.values = {{7, UserValueStruct{1, 2, 3, 4, 5, 6, 7}}};
    in.hashes = {-1, 0, 99};
    // Ten decimal places, the finest step Decimal accepts.
    in.money = Decimal::Parse("1234.0000000001");
    // The largest values of the three unsigned types, which a narrower or signed reading would
    // change.
    in.small = 255;
    in.medium = 65535;
    in.large = 4294967295u;
    in.ratio = std::numeric_limits<float>::quiet_NaN();
    in.missing.reset();
    in.present = "";
    WordLine line({1, 2}, {3, 4});
    line.Color = {10, 20, 30, 40};
    in.lines = {line};

    SaveSerializer::Write("Everything", in, In(dir, "Everything.bin"));
    Everything out = SaveSerializer::Read("Everything", Everything{}, In(dir, "Everything.bin"));

    EXPECT_EQ(out.steps, in.steps);
    EXPECT_EQ(out.streaks, in.streaks);
    EXPECT_EQ(out.spans, in.spans);
    EXPECT_EQ(out.buffs, in.buffs);
    EXPECT_EQ(out.values, in.values);
    EXPECT_EQ(out.hashes, in.hashes);
    EXPECT_EQ(out.money, in.money);
    EXPECT_EQ(out.small, 255);
    EXPECT_EQ(out.medium, 65535);
    EXPECT_EQ(out.large, 4294967295u);
    // NaN is not equal to itself, so it needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(out.ratio));
    EXPECT_FALSE(out.missing.has_value());
    EXPECT_EQ(out.present, std::optional<std::string>(""));
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0].EndPoint1, line.EndPoint1);
    EXPECT_EQ(out.lines[0].EndPoint2, line.EndPoint2);
    EXPECT_EQ(out.lines[0].Color, line.Color);
}

TEST(SaveSerializer, FieldsAreStoredUnderTheKeyByName) {
    SaveTree tree = SaveTree::object();
    tree["hashes"] = {5};
    auto bytes = SaveSerializer::Encode("Everything", tree);
    // A file that lacks fields keeps the defaults of those fields.
    Everything defaults;
    // Differs from the field's own initial 0, so the 9 found below shows that the caller's
    // defaults are kept.
    defaults.small = 9;
    Everything out = defaults;
    ReadSaveValue(SaveSerializer::Decode(bytes, "Everything"), out);
    EXPECT_EQ(out.hashes, std::set<int>{5});
    EXPECT_EQ(out.small, 9);
    // Asking for another key is no error: the bytes are sound, and the result is a null tree.
    EXPECT_TRUE(SaveSerializer::Decode(bytes, "Other").is_null());
}

TEST(SaveSerializer, DamagedFilesAreRefused) {
    SaveTree tree = {{"a", 1}};
    const auto good = SaveSerializer::Encode("K", tree);
    struct Case {
        const char* what;
        // Each function spoils one thing. The flipped bit leaves the length right, so only a check
        // of the content can notice it.
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }},
        {"newer version", [](auto& b) { b[4] = SaveSerializer::FormatVersion + 1; }},
        {"truncated", [](auto& b) { b.pop_back(); }},
        {"flipped payload bit", [](auto& b) { b.back() ^= 0x01; }},
        {"trailing bytes", [](auto& b) { b.push_back(0); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the damage from adding up and leaves `good` intact for
        // the last check.
        auto bytes = good;
        c.damage(bytes);
        EXPECT_THROW(SaveSerializer::Decode(bytes, "K"), SaveFormatError) << c.what;
    }
    // Without this check, an Encode that produced unreadable bytes would make all the cases above
    // pass.
    EXPECT_EQ(SaveSerializer::Decode(good, "K"), tree);
}

TEST(SaveSerializer, WrongValueTypesAreFormatErrors) {
    // 300 does not fit in eight bits and must be refused, not wrapped round to 44.
    SaveTree tree = {{"small", 300}};
    Everything out;
    EXPECT_THROW(ReadSaveValue(tree, out), SaveFormatError);
    // The map has integer keys, so "x" cannot become one.
    SaveTree tree2 = {{"steps", {{"x", {true}}}}};
    EXPECT_THROW(ReadSaveValue(tree2, out), SaveFormatError);
    // A text that Decimal cannot parse has to surface as a format error like the others.
    SaveTree tree3 = {{"money", "1.2.3"}};
    EXPECT_THROW(ReadSaveValue(tree3, out), SaveFormatError);
}

TEST(Decimal, ParsesAndPrintsExactly) {
    struct Case {
        // Printing gives one normal form: trailing zeros and a leading plus are dropped, so
        // "12.50" becomes "12.5".
        const char* text;
        const char* printed;
    } cases[] = {{"0", "0"}, {"12.50", "12.5"}, {"-0.0001", "-0.0001"}, {"+3", "3"}, {"0.0000000001", "0.0000000001"}};
    for (const auto& c : cases) EXPECT_EQ(Decimal::Parse(c.text).ToString(), c.printed) << c.text;
    // Eleven decimal places are refused, not rounded. Exponents, spaces and commas are refused
    // too.
    for (const char* bad : {"", "-", ".", "1e5", "0.00000000001", " 1", "1,5"}) {
        EXPECT_ANY_THROW(Decimal::Parse(bad)) << bad;
    }
    // Ten additions of 0.1 make exactly 1, which doubles do not.
    Decimal sum;
    for (int i = 0; i < 10; ++i) sum += Decimal::FromDouble(0.1);
    EXPECT_EQ(sum, Decimal(1));
}

}  // namespace
