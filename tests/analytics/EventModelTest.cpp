/*
 * Checks how event parameters turn C++ values into a 64-bit integer, a double, a text or no value,
 * and how whole events are printed and handed to Firebase. These are plain conversions, so no
 * runtime fixture is used; the global locale is the one shared thing touched, and the test that
 * changes it puts it back.
 */
#include <clocale>
#include <cmath>
#include <locale>

#include <gtest/gtest.h>

#include "core/analysis/EventParameter.h"
#include "core/analysis/IAnalysis.h"
#include "platform/sdk/AnalyticsSdk.h"

using namespace Corvelle::Analysis;

namespace {

enum class Mode { Classic = 0, Daily = 1 };

// A locale whose decimal separator is a comma, as de_DE writes numbers.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

struct PairCase {
    const char* name;
    EventParameter parameter;
    std::string type;
    std::string text;
};

TEST(EventParameterTest, ThePairFormNormalisesEachKind) {
    // With this locale in force, code that formats by the global locale would give 0,5 and 3,14
    // and fail the table. The locale owns the facet, so the new needs no delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Three kinds of nothing differ here: nullptr becomes the text null, while an empty optional
    // and a null char pointer have no value and type None. An enum is written as its number, so
    // Daily gives 1. The shift starts from a 64-bit 1 because 1099511627776 does not fit in 32
    // bits.
    const PairCase cases[] = {
        {"null", EventParameter("k", nullptr), "String", "null"},
        {"int", EventParameter("k", -5), "Int64", "-5"},
        {"int64", EventParameter("k", std::int64_t{1} << 40), "Int64", "1099511627776"},
        {"float", EventParameter("k", 0.5f), "Double", "0.5"},
        {"bool", EventParameter("k", true), "String", "True"},
        {"decimal", EventParameter("k", FormatDecimal(3.14159, 2)), "String", "3.14"},
        {"unsigned", EventParameter("k", 7u), "String", "7"},
        {"short", EventParameter("k", std::int16_t{-3}), "String", "-3"},
        {"enum", EventParameter("k", Mode::Daily), "String", "1"},
        {"empty text", EventParameter("k", ""), "String", ""},
        {"absent text", EventParameter("k", std::optional<std::string>()), "None", ""},
        {"no text", EventParameter("k", static_cast<const char*>(nullptr)), "None", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.parameter.TypeName(), c.type) << c.name;
        EXPECT_EQ(c.parameter.ValueText(), c.text) << c.name;
    }
    // The global locale outlives the test. The EXPECT checks above do not return early, so a
    // failing row still gets here.
    std::locale::global(previous);
    EXPECT_FALSE(EventParameter().GetValue().has_value());
}

TEST(EventParameterTest, FloatIsWidenedAsItsBinaryValue) {
    // 0.1f is slightly more than 0.1, about 0.1000000015, and widening keeps that difference
    // instead of rounding back to 0.1.
    EXPECT_EQ(std::get<double>(*EventParameter("k", 0.1f).GetValue()), static_cast<double>(0.1f));
    EXPECT_NE(std::get<double>(*EventParameter("k", 0.1f).GetValue()), 0.1);
}

TEST(EventInfoTest, TextAndFirebaseParameters) {
    EventInfo info("level_start", false, {{"level", 3}, {"mode", "classic"}, {"none", std::optional<std::string>()}});
    EXPECT_EQ(info.ToString(), "level_start => {level(Int64): 3,mode(String): classic,none(None): }");
    auto absent = info.Parameters[2].ToFirebaseParameter();
    EXPECT_EQ(absent.key, "none");
    // Firebase gets the text null for a missing value, whereas the printed form above leaves its
    // place empty.
    EXPECT_EQ(std::get<std::string>(absent.value), "null");
    EXPECT_EQ(std::get<std::int64_t>(info.Parameters[0].ToFirebaseParameter().value), 3);
    EXPECT_EQ(EventToken("t1", "purchase").ToString(), "[Token:t1，EventName:purchase]");
}

}  // namespace
