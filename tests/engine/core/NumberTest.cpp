/*
 * Fixes how numbers turn into text and back, with results that do not depend on the process
 * locale. The formatting tests hand tables of finished strings to ExpectAll, while the parsing
 * tests run short inputs through the throwing calls and, for bad input, the Try calls as well.
 * Malformed text and a value that does not fit are told apart by exception type. The last test
 * switches the locale of the whole process, so it has to put the old one back before it returns.
 */
#include "engine/core/Number.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"

using namespace engine;

namespace {

// One table row. The ToString call runs while the table is built, so a format that throws ends the
// test before ExpectAll compares a single row.
struct Printed {
    std::string got;
    const char* want;
};

void ExpectAll(std::initializer_list<Printed> cases) {
    int row = 0;
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << "row " << row++;
}

// Negative numbers print in hex as two's complement at the width of their own type, so an int16_t
// of -2 gives FFFE. The D width counts digits without the sign: -1234 with D6 becomes -001234. In
// a custom pattern 0 forces a digit and # drops a missing one, so 0 under "#" prints nothing. The
// smallest int64_t has a magnitude that does not fit the signed type, so plain negation would
// overflow.
TEST(NumberTest, IntegerFormats) {
    ExpectAll({
        {ToString(1234), "1234"},
        {ToString(-1234, "D6"), "-001234"},
        {ToString(7, "d"), "7"},
        {ToString(255, "X"), "FF"},
        {ToString(255, "x4"), "00ff"},
        {ToString(-1, "X"), "FFFFFFFF"},
        {ToString(std::int64_t{-1}, "x"), "ffffffffffffffff"},
        {ToString(std::int16_t{-2}, "X"), "FFFE"},
        {ToString(std::uint8_t{10}, "x2"), "0a"},
        {ToString(1234567, "N"), "1,234,567.00"},
        {ToString(1234567, "N0"), "1,234,567"},
        {ToString(-1234, "n1"), "-1,234.0"},
        {ToString(999, "N0"), "999"},
        {ToString(42, "F2"), "42.00"},
        {ToString(42, "F"), "42.00"},
        {ToString(123456, "G3"), "1.23E+05"},
        {ToString(123456, "G"), "123456"},
        {ToString(12, "E2"), "1.20E+001"},
        {ToString(5, "P0"), "500%"},
        {ToString(5, "00"), "05"},
        {ToString(123, "00"), "123"},
        {ToString(1234567, "#,##0"), "1,234,567"},
        {ToString(0, "#,##0"), "0"},
        {ToString(0, "#"), ""},
        {ToString(7, "0.00"), "7.00"},
        {ToString(-7, "0;(0)"), "(7)"},
        {ToString(1234567890LL, "(###) ###-####"), "(123) 456-7890"},
        {ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {ToString(std::numeric_limits<std::uint64_t>::max(), "N0"), "18,446,744,073,709,551,615"},
        {ToString(true), "True"},
    });
}

// Rounding starts from the shortest digits that read back as the same value, halves going away
// from zero: 1.005 is stored slightly below 1.005, yet F2 gives 1.01, and 0.1 under F20 is padded
// with zeros. Sign and pattern section are settled after rounding, so -0.001 under F2 loses its
// minus and -0.004 picks the third section. A trailing comma divides by a thousand: 1234567
// becomes 1234.567 and prints as 1,235.
TEST(NumberTest, FloatingPointFormats) {
    ExpectAll({
        {ToString(0.5), "0.5"},
        {ToString(1.0), "1"},
        {ToString(1e20), "1E+20"},
        {ToString(1e15), "1E+15"},
        {ToString(1e14), "100000000000000"},
        {ToString(0.1 + 0.2), "0.30000000000000004"},
        {ToString(0.0001), "0.0001"},
        {ToString(0.00001), "1E-05"},
        {ToString(-1.5), "-1.5"},
        {ToString(-0.0), "0"},
        {ToString(123.456, "F2"), "123.46"},
        {ToString(1.005, "F2"), "1.01"},
        {ToString(2.5, "F0"), "3"},
        {ToString(-2.5, "F0"), "-3"},
        {ToString(9.999, "F2"), "10.00"},
        {ToString(-0.001, "F2"), "0.00"},
        {ToString(0.1, "F20"), "0.10000000000000000000"},
        {ToString(1234.5, "N1"), "1,234.5"},
        {ToString(1234567.891, "N"), "1,234,567.89"},
        {ToString(0.125, "P1"), "12.5%"},
        {ToString(0.5, "P0"), "50%"},
        {ToString(1234.5678, "G6"), "1234.57"},
        {ToString(1234567.0, "G3"), "1.23E+06"},
        {ToString(0.000012345, "E2"), "1.23E-005"},
        {ToString(0.0, "e3"), "0.000e+000"},
        {ToString(3.14159, "0.00"), "3.14"},
        {ToString(0.5, "#.##"), ".5"},
        {ToString(2.0, "0.##"), "2"},
        {ToString(1.5, ".00"), "1.50"},
        {ToString(1234.5, "#,##0.0"), "1,234.5"},
        {ToString(-3.14159, "0.0;(0.0)"), "(3.1)"},
        {ToString(0.0, "0.0;(0.0);zero"), "zero"},
        {ToString(-0.004, "0.00;(0.00);zero"), "zero"},
        {ToString(0.256, "0%"), "26%"},
        {ToString(1234567.0, "#,##0,"), "1,235"},
        {ToString(5.0, "'#'0 \"pts\""), "#5 pts"},
        {ToString(std::nan("")), "NaN"},
        {ToString(std::numeric_limits<double>::infinity(), "F2"), "∞"},
        {ToString(-std::numeric_limits<double>::infinity()), "-∞"},
        {ToString(0.1f), "0.1"},
        {ToString(1e7f), "1E+07"},
        {ToString(16777216.0f), "16777216"},
        {ToString(3.4028235e38f), "3.4028235E+38"},
        {ToString(2.675f, "F2"), "2.68"},
    });
}

TEST(NumberTest, BadFormatsThrow) {
    EXPECT_THROW(ToString(1.5, "D"), std::invalid_argument);
    EXPECT_THROW(ToString(1.5, "X2"), std::invalid_argument);
    EXPECT_THROW(ToString(1, "Q"), std::invalid_argument);
    EXPECT_THROW(ToString(1, "R"), std::invalid_argument);
    // Precision has an upper limit: F20 is accepted above, 1000 is not.
    EXPECT_THROW(ToString(1, "F1000"), std::invalid_argument);
    EXPECT_THROW(ToString(1.0, "0.0E+0"), std::invalid_argument);
    EXPECT_THROW(ToString(1, "0 'open"), std::invalid_argument);
}

TEST(NumberTest, ParsesWhatInvariantParsingAccepts) {
    const struct {
        const char* text;
        int value;
    } ints[] = {{"42", 42}, {" 42 ", 42}, {"\t+7\n", 7}, {"-0", 0}, {"007", 7}, {"-2147483648", INT32_MIN},
                {"2147483647", INT32_MAX}};
    for (const auto& c : ints) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
    EXPECT_EQ(ParseLong("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ParseLong(" 9223372036854775807"), INT64_MAX);

    const struct {
        const char* text;
        double value;
    } doubles[] = {{"3.14", 3.14},     {" -1.5e-3 ", -0.0015}, {".5", 0.5},         {"5.", 5.0},
                   {"1E+05", 1e5},     {"+2e2", 200.0},       {"1,234.5", 1234.5}, {"0.1", 0.1},
                   {"1e-400", 0.0},    {"00.250", 0.25},      {"-0", -0.0}};
    // Compared with ==, so each text has to give the nearest double. A comma between digits is
    // skipped: 1,234.5 reads as 1234.5.
    for (const auto& c : doubles) EXPECT_EQ(ParseDouble(c.text), c.value) << c.text;
    EXPECT_EQ(ParseDouble("Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble("-infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble("∞"), std::numeric_limits<double>::infinity());
    // A double that is too large becomes infinity with its sign, where the integer parsers throw
    // out_of_range.
    EXPECT_EQ(ParseDouble("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseDouble("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(ParseDouble(" NaN ")));
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
    // 3.5e38 lies above the largest float, about 3.4028235e38, although a double could hold it.
    EXPECT_EQ(ParseFloat("3.5e38"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
    // A value printed without a format reads back exactly.
    for (double v : {0.1 + 0.2, 1.0 / 3.0, 6.02214076e23, 5e-324}) EXPECT_EQ(ParseDouble(ToString(v)), v);
}

TEST(NumberTest, RejectsGarbageWithAClearError) {
    for (const char* text : {"", " ", "+", "-", "1.0", "1e3", "0x10", "12a", "1 2", "--1", "1,000", "٣"}) {
        // Starts at -1, so the check for 0 proves that a failed call overwrites the output.
        int value = -1;
        EXPECT_FALSE(TryParseInt(text, value)) << text;
        EXPECT_EQ(value, 0);
        EXPECT_THROW(ParseInt(text), std::invalid_argument) << text;
    }
    // An exponent needs digits, a comma may not come first, and inf is refused although Infinity
    // is accepted.
    for (const char* text : {"", "abc", "1.2.3", "1e", "e5", ".", "1e+", "0x1p3", "inf", ",5", "1 .5", "1.5f", "--1"}) {
        double value = -1;
        EXPECT_FALSE(TryParseDouble(text, value)) << text;
        EXPECT_EQ(value, 0.0);
        EXPECT_THROW(ParseDouble(text), std::invalid_argument) << text;
    }
    try {
        ParseInt("abc");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The input string 'abc' was not in a correct format.");
    }
}

TEST(NumberTest, IntegerOverflowIsOutOfRange) {
    // The first two miss the int range by one. The third has 23 digits and overflows 64 bits too,
    // so parsing into a wider integer and comparing would not be enough.
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999999"}) {
        int value = -1;
        EXPECT_FALSE(TryParseInt(text, value)) << text;
        EXPECT_THROW(ParseInt(text), std::out_of_range) << text;
    }
    EXPECT_THROW(ParseLong("9223372036854775808"), std::out_of_range);
    EXPECT_THROW(ParseLong("-9223372036854775809"), std::out_of_range);
    try {
        ParseInt("3000000000");
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int32.");
    }
}

// A process locale with a decimal comma changes nothing.
TEST(NumberTest, ProcessLocaleIsIgnored) {
    // Later setlocale calls may overwrite the returned buffer, so the name is copied before the
    // search below.
    std::string oldC = std::setlocale(LC_ALL, nullptr);
    std::locale oldGlobal;
    const char* german = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name)) {
            german = name;
            break;
        }
    }
    // The loop may already have switched the process to a locale without a comma, so the old name
    // goes back before the skip returns.
    if (!german || std::localeconv()->decimal_point != std::string(",")) {
        std::setlocale(LC_ALL, oldC.c_str());
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    std::locale::global(std::locale(german));

    // The checks are EXPECT and not ASSERT, so a failed one still reaches the lines that restore
    // the locale.
    EXPECT_EQ(ToString(0.5), "0.5");
    EXPECT_EQ(ToString(1234.5, "N1"), "1,234.5");
    EXPECT_EQ(ToString(2.5f, "F2"), "2.50");
    EXPECT_EQ(ParseDouble("1.5"), 1.5);
    EXPECT_EQ(ParseDouble("1,5"), 15.0) << "a comma groups thousands, it is no decimal point";
    EXPECT_EQ(ParseFloat("-0.25"), -0.25f);
    EXPECT_EQ(Format("{0:F2} {1}", 2.5, 1e20), "2.50 1E+20");
    EXPECT_EQ(DateTime(2025, 3, 5).ToString("D"), "Wednesday, March 5, 2025");

    // Setting a named C++ locale also sets the C locale, so setlocale comes last and has the final
    // word.
    std::locale::global(oldGlobal);
    std::setlocale(LC_ALL, oldC.c_str());
}

}  // namespace
