/*
 * Checks the level data scrambling, which puts a marker in front of the changed bytes, and the
 * strict Base64 coding beside it.
 */
#include <gtest/gtest.h>

#include "game/data/levels/DataScrambler.h"

namespace {
DataScrambler::Bytes B(std::string_view s) { return DataScrambler::Bytes(s.begin(), s.end()); }
}  // namespace

TEST(DataScramblerTest, RoundTripOfUnmarkedInputIncludingEmpty) {
    // The lengths fall below, at and beyond the sixteen-byte key, so the key has to start over in
    // the last one. The 7 added bytes are the marker.
    for (std::string_view text : {"", "x", "{\"ID\":1}", "exactly sixteen!", "longer than the sixteen-byte key, wrapping"}) {
        auto scrambled = DataScrambler::Scramble(B(text));
        EXPECT_EQ(scrambled.size(), text.size() + 7);
        EXPECT_TRUE(DataScrambler::HasMarker(scrambled));
        EXPECT_EQ(DataScrambler::Unscramble(scrambled), B(text));
        EXPECT_EQ(DataScrambler::DecodeText(DataScrambler::EncodeText(text)), text);
    }
    EXPECT_EQ(DataScrambler::Scramble({}), B(DataScrambler::Marker));
}

TEST(DataScramblerTest, MarkedInputIsNotScrambledTwiceAndPlainInputPassesThrough) {
    auto once = DataScrambler::EncodeText("level");
    // The marker decides in both directions: marked input is returned as it is by Scramble, and
    // unmarked input by Unscramble.
    EXPECT_EQ(DataScrambler::Scramble(once), once);
    EXPECT_EQ(DataScrambler::Unscramble(B("plain json")), B("plain json"));
    EXPECT_EQ(DataScrambler::DecodeText(B("")), "");
    // Shorter than the marker never matches.
    EXPECT_FALSE(DataScrambler::HasMarker(B(DataScrambler::Marker.substr(0, 6))));
    EXPECT_TRUE(DataScrambler::IsMarkedText(std::string(DataScrambler::Marker) + "rest"));
}

TEST(DataScramblerTest, Base64) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (auto [plain, coded] : cases) {
        EXPECT_EQ(DataScrambler::ToBase64(B(plain)), coded);
        EXPECT_EQ(DataScrambler::FromBase64(coded), B(plain));
    }
    // In order: a length that is no multiple of four, too much padding, a character outside the
    // alphabet, padding at the front, and data after padding.
    for (std::string_view bad : {"Zg=", "Z===", "Zm9v!A==", "=Zg=", "Zg==Zg=="}) {
        EXPECT_THROW(DataScrambler::FromBase64(bad), std::invalid_argument) << bad;
    }
}
