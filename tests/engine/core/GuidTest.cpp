/*
 * Tests creating, printing, parsing and ordering Guid values. Parsing is checked against printing,
 * so each text form that ToString writes must be read back to the same value.
 */
#include "engine/core/Guid.h"

#include <regex>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

using engine::Guid;

namespace {

TEST(GuidTest, NewGuidIsRandomVersion4) {
    // The fixed 4 opens the third group as the version, and 8, 9, a or b opens the fourth as the
    // variant, as random UUIDs require.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    Guid a = Guid::NewGuid(), b = Guid::NewGuid();
    EXPECT_TRUE(std::regex_match(a.ToString(), form)) << a.ToString();
    EXPECT_TRUE(std::regex_match(b.ToString(), form)) << b.ToString();
    EXPECT_NE(a, b);
    EXPECT_NE(a, Guid::Empty());
}

TEST(GuidTest, TextForms) {
    // Parsed from upper case, yet printed in lower case. The format letter itself may be in either
    // case, and white space around the text is ignored when parsing.
    const Guid g = Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(g.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(g.ToString("N"), "0f8fad5bd9cb469fa16570867728950e");
    EXPECT_EQ(g.ToString("b"), "{0f8fad5b-d9cb-469f-a165-70867728950e}");
    EXPECT_EQ(g.ToString("P"), "(0f8fad5b-d9cb-469f-a165-70867728950e)");
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_THROW((void)g.ToString("X"), std::invalid_argument);
    for (const char* format : {"D", "N", "B", "P"}) EXPECT_EQ(Guid::Parse(g.ToString(format)), g) << format;
    EXPECT_EQ(Guid::Parse("  0f8fad5bd9cb469fa16570867728950e\n"), g);
}

TEST(GuidTest, RejectsMalformedText) {
    // Several texts have the right length of 36 but misplaced hyphens, so counting characters is
    // not enough. Braces must match and may not enclose the form without hyphens.
    for (const char* text : {"", "xyz", "0f8fad5b-d9cb-469f-a165-70867728950",
                             "0f8fad5b-d9cb-469f-a165-70867728950e0", "0f8fad5bd9cb-469f-a165-70867728950e-",
                             "0f8fad5b-d9cb-469f-a165-70867728950g", "{0f8fad5b-d9cb-469f-a165-70867728950e)",
                             "{0f8fad5bd9cb469fa16570867728950e}", "0f8fad5b-d9cb-469f-a16-570867728950e"}) {
        // Starts from a non-empty value, so the check below proves that a failed TryParse resets
        // its output.
        Guid result = Guid::NewGuid();
        EXPECT_FALSE(Guid::TryParse(text, result)) << text;
        EXPECT_EQ(result, Guid::Empty());
        EXPECT_THROW(Guid::Parse(text), std::invalid_argument) << text;
    }
}

TEST(GuidTest, OrdersAsItsText) {
    // Ascending by text. The last one has its top bit set and would sort first if the leading
    // group were compared as a signed number.
    const char* texts[] = {"00000000-0000-0000-0000-000000000001", "00000000-0000-0000-0100-000000000000",
                           "0000000f-0000-0000-0000-000000000000", "f0000000-0000-0000-0000-000000000000"};
    for (std::size_t i = 0; i + 1 < std::size(texts); ++i) {
        EXPECT_LT(Guid::Parse(texts[i]), Guid::Parse(texts[i + 1])) << texts[i];
    }
    EXPECT_LT(Guid::Empty(), Guid::Parse(texts[0]));
}

}  // namespace
