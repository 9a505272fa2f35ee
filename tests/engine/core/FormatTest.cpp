/*
 * Tests Format, which replaces numbered items in braces with arguments, each optionally padded to
 * a width and given a format of its own. One test compares finished texts across the argument
 * types; the other checks that malformed items and missing arguments throw invalid_argument.
 */
#include "engine/core/Format.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/TimeSpan.h"

using namespace engine;

namespace {

// Shows that a type outside the engine can be an argument when it has a ToString() without
// parameters.
struct Named {
    std::string ToString() const { return "named"; }
};

TEST(FormatTest, PlacesArgumentsLikeTheGamesTexts) {
    const DateTime shot(2025, 3, 5, 14, 7, 9);
    const char* none = nullptr;
    // The item's format applies first and the width pads its result: 7 with ",-4 :D2" becomes 07
    // and then two spaces. Widths count UTF-16 units, so 中文 and 😀 both count as two and get one
    // space at width 3. A null C string gives empty text. Spaces after the colon belong to the
    // format, which is how "{3: yyyy}" supplies the gap before 2025.
    const struct {
        std::string got;
        const char* want;
    } cases[] = {
        {Format("{0} has {1:F2}", "Ann", 2.5), "Ann has 2.50"},
        {Format("{1}{0}{1}", 'a', std::string("b")), "bab"},
        {Format("[{0,5}|{1,-5}]", 42, "ab"), "[   42|ab   ]"},
        {Format("[{0, 4}|{0 ,-4 :D2}]", 7), "[   7|07  ]"},
        {Format("[{0,3}|{1,3}]", "中文", "😀"), "[ 中文| 😀]"},
        {Format("{0,-20} : {1} => {2}", "key", true, false), "key                  : True => False"},
        {Format("{{{0}}} {{}}", 7), "{7} {}"},
        {Format("{0:D2}m {1:D2}s", 5, 9), "05m 09s"},
        {Format("{0:00}h {1:00}m", 3, 45), "03h 45m"},
        {Format("{0:x2}{1:x2}{2:x2}", 255, 0, 16), "ff0010"},
        {Format("{0:N0} coins", 1234567), "1,234,567 coins"},
        {Format("{0} {1} {2}", 0.1f, 1e20, std::int64_t{-5}), "0.1 1E+20 -5"},
        {Format("{0}/{1}", 3u, std::uint64_t{10}), "3/10"},
        {Format("Image_{0:yyyyMMdd_HHmmss}.jpg", shot), "Image_20250305_140709.jpg"},
        {Format("{0} {1}{2},{3: yyyy}", shot.ToString("MMMM"), shot.Day(), "th", shot), "March 5th, 2025"},
        {Format("{0} / {1:hh\\:mm\\:ss}", TimeSpan(0, 1, 30), TimeSpan(1, 2, 3)), "00:01:30 / 01:02:03"},
        {Format("{0:N}", Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e")), "0f8fad5bd9cb469fa16570867728950e"},
        {Format("[{0}]{1}", none, std::string_view("sv")), "[]sv"},
        {Format("{0}", Named{}), "named"},
        {Format("背景图加载失败,返回了默认的背景图‘{0}’。 level= {1}", "bg", 12), "背景图加载失败,返回了默认的背景图‘bg’。 level= 12"},
        {Format("no items"), "no items"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Spaces may follow the index but not precede it, so "{ 0}" is refused while "{0 ,-4 :D2}" above
// is accepted.
TEST(FormatTest, MalformedFormatsThrow) {
    for (const char* format : {"{", "}", "a}b", "{0", "{0,}", "{0,-}", "{a}", "{}", "{ 0}", "{-1}", "{0:x{}",
                               "{0:x", "{0 1}", "{0,5x}", "{1000000}"}) {
        // A plain try block is used because the message is checked as well as the type.
        try {
            (void)Format(format, 1);
            ADD_FAILURE() << format;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Input string was not in a correct format.") << format;
        }
    }
    // An index with no argument behind it counts as a format error, also when no arguments are
    // passed at all.
    EXPECT_THROW((void)Format("{1}", 1), std::invalid_argument);
    EXPECT_THROW((void)Format("{0}"), std::invalid_argument);
    // An item's own format is checked by its type.
    EXPECT_THROW((void)Format("{0:D2}", 1.5), std::invalid_argument);
}

}  // namespace
