/*
 * Checks text helpers that store UTF-8 but count and cut in UTF-16 units, so a character past
 * U+FFFF counts as two. Counting, decoding and cutting agree on broken input: each invalid piece
 * stands for one U+FFFD. The remaining tests cover case, trimming, prefixes and splitting, and
 * none depends on another.
 */
#include "engine/core/Utf8.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using engine::SplitOptions;
using engine::Utf8;

namespace {

TEST(Utf8Test, CountsUtf16Units) {
    // Units add up per code point: "a😀中" is 1 + 2 + 1 = 4. A sequence cut short counts once as a
    // whole, whereas C0 can't start a sequence, so it and the byte after it count separately.
    const struct {
        const char* text;
        int units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"é", 1},
        {"中文", 2},
        {"😀", 2},
        {"a😀中", 4},
        {"👍🏽", 4},          // two astral code points
        {"\xFF", 1},          // one invalid byte, one U+FFFD
        {"\xE4\xB8", 1},      // truncated 中
        {"\xF0\x9F\x98", 1},  // truncated emoji
        {"a\xC0\xAF", 3},     // overlong: two invalid bytes
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::Utf16Length(c.text), c.units) << c.text;
}

TEST(Utf8Test, DecodesAndReplacesInvalidSequences) {
    const char32_t bad = Utf8::ReplacementCharacter;
    // The text is a std::string so that a zero byte inside it survives, with its length given as
    // 3. The literal split before "b" keeps that letter from being read as part of the hex escape.
    const struct {
        std::string text;
        std::u32string points;
    } cases[] = {
        {"a中😀", U"a中😀"},
        {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"a\xE4\xB8" "b", {U'a', bad, U'b'}},
        {"\xC0\xAF", {bad, bad}},
        {"\xED\xA0\x80", {bad, bad, bad}},      // an encoded surrogate
        {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},  // past U+10FFFF
        {"\x80\xBF", {bad, bad}},
        {"\xF0\x9F\x98" "x", {bad, U'x'}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::Decode(c.text), c.points) << c.text;

    // The round trip holds for valid text; an invalid byte would come back as the three bytes of
    // U+FFFD.
    for (const char* text : {"", "plain", "中文 😀 é", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
    }
    EXPECT_EQ(Utf8::Encode(U'\uFFFD'), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(char32_t{0xD800}), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(char32_t{0x110000}), "\xEF\xBF\xBD");
}

TEST(Utf8Test, SubstringCountsUtf16Units) {
    // In units, a is at 0, the emoji at 1 and 2, 中 at 3 and b at 4, five in all. Start 5 is
    // therefore the end and gives "", while start 6, or 4 with length 2, throws instead of being
    // shortened.
    const std::string text = "a😀中b";
    EXPECT_EQ(Utf8::Substring(text, 1, 2), "😀");
    EXPECT_EQ(Utf8::Substring(text, 3, 1), "中");
    EXPECT_EQ(Utf8::Substring(text, 3), "中b");
    EXPECT_EQ(Utf8::Substring(text, 5), "");
    EXPECT_EQ(Utf8::Substring(text, 0, 0), "");
    EXPECT_EQ(Utf8::Substring(text, 2, 2), "\xEF\xBF\xBD中") << "half a pair stays as U+FFFD";
    EXPECT_EQ(Utf8::Substring("\xFFok", 1), "ok");
    EXPECT_THROW(Utf8::Substring(text, 6), std::out_of_range);
    EXPECT_THROW(Utf8::Substring(text, 4, 2), std::out_of_range);
    EXPECT_THROW(Utf8::Substring(text, -1, 1), std::out_of_range);
    EXPECT_THROW(Utf8::Substring(text, 0, -1), std::out_of_range);
}

TEST(Utf8Test, CaseTrimAndCompare) {
    EXPECT_EQ(Utf8::ToLower("Hello WORLD Ä 中"), "hello world Ä 中");
    EXPECT_EQ(Utf8::ToUpper("quill ä"), "QUILL ä");
    EXPECT_TRUE(Utf8::EqualsIgnoreCase("WordMap", "wORDmAP"));
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("word", "words"));
    EXPECT_FALSE(Utf8::EqualsIgnoreCase("Ä", "ä"));

    EXPECT_EQ(Utf8::Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(Utf8::Trim("\u3000中文\u00A0"), "中文");
    EXPECT_EQ(Utf8::Trim(" \t "), "");
    EXPECT_EQ(Utf8::TrimStart("  x  "), "x  ");
    EXPECT_EQ(Utf8::TrimEnd("  x  "), "  x");
    // An invalid byte is not white space, and trimming returns it unchanged instead of as U+FFFD.
    EXPECT_EQ(Utf8::Trim(" \xFF "), "\xFF");

    EXPECT_TRUE(Utf8::StartsWith("WordMap/level1.json", "WordMap/"));
    EXPECT_FALSE(Utf8::StartsWith("Word", "WordMap"));
    EXPECT_TRUE(Utf8::EndsWith("level1.json", ".json"));
    EXPECT_TRUE(Utf8::EndsWith("x", ""));
}

TEST(Utf8Test, Split) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Utf8::Split("a,b,,c", ','), (V{"a", "b", "", "c"}));
    EXPECT_EQ(Utf8::Split("a,b,,c,", ',', SplitOptions::RemoveEmptyEntries), (V{"a", "b", "c"}));
    // Trimming comes before removal: the middle piece is a single space, which has to become empty
    // before it can be dropped.
    EXPECT_EQ(Utf8::Split(" a , ,b ", ',', SplitOptions::TrimEntries | SplitOptions::RemoveEmptyEntries),
              (V{"a", "b"}));
    EXPECT_EQ(Utf8::Split(" a , b", ',', SplitOptions::TrimEntries), (V{"a", "b"}));
    EXPECT_EQ(Utf8::Split("一，二，三", "，"), (V{"一", "二", "三"}));
    EXPECT_EQ(Utf8::Split("a::b", "::"), (V{"a", "b"}));
    // Empty text still yields one piece, an empty one, unless empty entries are removed.
    EXPECT_EQ(Utf8::Split("", ','), (V{""}));
    EXPECT_EQ(Utf8::Split("", ',', SplitOptions::RemoveEmptyEntries), V{});
    EXPECT_EQ(Utf8::Split("abc", ""), (V{"abc"}));
}

}  // namespace
