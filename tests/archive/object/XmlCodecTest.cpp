/*
 * Checks that XmlCodec writes values as XML and reads them back, and that its errors name the
 * place of the trouble. One struct with a field of each tested kind goes through Encode and
 * Decode, and the same struct is the target for the malformed inputs. Comparing whole structs by
 * their defaulted equality means a field lost on the way fails the test.
 */
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "archive/object/XmlCodec.h"

using Plinthar::Archive::XmlCodec;
using Plinthar::Archive::XmlError;

namespace {

enum class Kind : int { A = 1, B = 7 };

struct Inner {
    int X = 0;
    QM_FIELDS(Inner, X)
    bool operator==(const Inner&) const = default;
};

struct Everything {
    std::string Empty;
    std::string Spaces = "  ";
    // XML parsers turn a raw CR LF into a single LF, so this field survives only if the writer
    // escapes the carriage return.
    std::string Lines = "a\r\nb\tc";
    // Holds the characters with a meaning in XML, and the sequence ]]>, which may not stand
    // unescaped in element text.
    std::string Markup = "<a & 'b'> ]]> \"q\"";
    bool Flag = false;
    std::int8_t Small = 0;
    std::uint64_t Big = 0;
    std::int64_t Negative = 0;
    float F = 0;
    double D = 0;
    Kind K = Kind::A;
    // Starts at 5 so that reading a nil element has to clear it. The test writes it empty; a
    // decoder that merely skipped nil would leave the 5 in place.
    std::optional<int> None = 5;
    std::optional<int> Some;
    std::vector<std::string> List;
    std::set<int> Set;
    std::map<int, Inner> ById;
    std::vector<std::optional<int>> Holes;
    Inner Nested;
    QM_FIELDS(Everything, Empty, Spaces, Lines, Markup, Flag, Small, Big, Negative, F, D, K, None, Some, List, Set,
              ById, Holes, Nested)
    bool operator==(const Everything&) const = default;
};

TEST(XmlCodecTest, EveryKindOfFieldReadsBackAsItWasWritten) {
    Everything value;
    value.Flag = true;
    value.Small = -128;
    // This is 2^64 - 1, and the next value is -(2^53 + 1). Neither fits a double exactly, so a
    // detour through floating point would change them.
    value.Big = 18446744073709551615ull;
    value.Negative = -9007199254740993;
    value.F = 0.1f;
    value.D = 1e300;
    value.K = Kind::B;
    value.None.reset();
    value.Some = 0;
    value.List = {"", "两", " x "};
    value.Set = {3, -1};
    value.ById = {{2, {20}}, {-1, {10}}};
    // The gap in the middle must keep its place: dropping it would give two items instead of
    // three.
    value.Holes = {1, std::nullopt, 3};
    value.Nested = {42};

    const auto text = XmlCodec::Encode(value);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Everything xmlns:xsi=", 0), 0u) << text;
    EXPECT_NE(text.find("<None xsi:nil=\"true\" />"), std::string::npos) << text;
    // The float is written in its own precision. Widened to double first, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_NE(text.find("<F>0.1</F>"), std::string::npos) << text;
    EXPECT_EQ(XmlCodec::Decode<Everything>(text), value) << text;
}

TEST(XmlCodecTest, NonFiniteNumbersAndMissingElementsRead) {
    struct Reals {
        double Nan = 0, Up = 0, Down = 0;
        int Kept = 9;
        QM_FIELDS(Reals, Nan, Up, Down, Kept)
    };
    auto text = XmlCodec::Encode(Reals{NAN, INFINITY, -INFINITY, 9});
    EXPECT_NE(text.find("<Up>INF</Up>"), std::string::npos) << text;
    auto back = XmlCodec::Decode<Reals>(text);
    // NaN is unequal to itself, so this cannot be an equality check like the two below.
    EXPECT_TRUE(std::isnan(back.Nan));
    EXPECT_EQ(back.Up, INFINITY);
    EXPECT_EQ(back.Down, -INFINITY);
    // Kept has no element here and keeps its default of 9. The blanks around 2.5 are accepted as
    // well.
    EXPECT_EQ(XmlCodec::Decode<Reals>("<Reals><Up> 2.5 </Up></Reals>").Kept, 9);
    EXPECT_EQ(XmlCodec::Decode<int>(XmlCodec::Encode(-3)), -3);
}

TEST(XmlCodecTest, AValueOfTheWrongFormNamesWhereItIs) {
    // The paths start at E, the root name used in the input, although the target type is
    // Everything. For the mismatched tag, offset 13 is the E of the closing tag, counted from
    // zero.
    const struct {
        const char* xml;
        const char* message;
    } cases[] = {
        {"<E><Small>300</Small></E>", "/E/Small: 300 is out of range"},
        {"<E><Flag>yes</Flag></E>", "/E/Flag: expected a boolean, got \"yes\""},
        {"<E><Big>-1</Big></E>", "/E/Big: expected an unsigned integer, got \"-1\""},
        {"<E><ById><Entry><Value><X>1</X></Value></Entry></ById></E>", "/E/ById/Entry: an entry without a Key"},
        {"<E><Nested><X>1.5</X></Nested></E>", "/E/Nested/X: expected an integer, got \"1.5\""},
        {"<E><Small>1</E>", "not well-formed XML: Start-end tags mismatch at offset 13"},
        {"", "not well-formed XML: No document element found at offset 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        try {
            XmlCodec::Decode<Everything>(c.xml);
            ADD_FAILURE() << "no error";
        } catch (const XmlError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
