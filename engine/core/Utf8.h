#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SplitOptions { None = 0, RemoveEmptyEntries = 1, TrimEntries = 2 };
constexpr SplitOptions operator|(SplitOptions a, SplitOptions b) {
    return static_cast<SplitOptions>(static_cast<int>(a) | static_cast<int>(b));
}

// One decoded character with its place in UTF-16 units, the unit the text
// layout indexes characters by (a character outside the BMP takes two).
struct Utf8CodePoint {
    char32_t value = 0;
    int utf16Index = 0;
    int utf16Units = 1;
};

// Text helpers over UTF-8 std::string. Lengths and indexes are in UTF-16
// code units, the way the game's code counts a string (an emoji is 2, a
// Chinese character 1). Invalid UTF-8 decodes as U+FFFD, one per maximal
// invalid sequence, never as a crash; functions that return new text built
// from decoded characters (Substring, Encode) carry U+FFFD in its place, the
// others leave such bytes as they are.
class Utf8 {
public:
    static constexpr char32_t ReplacementCharacter = 0xFFFD;

    // Decodes the character at `pos` and moves `pos` past it.
    static char32_t Next(std::string_view text, std::size_t& pos);
    static std::u32string Decode(std::string_view text);
    // Decoded with each character's UTF-16 index and width, so the text
    // layout's indexes agree with the lengths the rest of the code counts.
    static std::vector<Utf8CodePoint> DecodeWithUtf16Indexes(std::string_view text);
    // Surrogates and values past U+10FFFF encode as U+FFFD.
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);

    static int Utf16Length(std::string_view text);
    // Throws std::out_of_range when the range leaves the text. A range that
    // cuts an emoji's surrogate pair keeps U+FFFD for the half it holds.
    static std::string Substring(std::string_view text, int startIndex);
    static std::string Substring(std::string_view text, int startIndex, int length);

    // ASCII letters only; everything else is left as it is.
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

    // Unicode white space (ASCII spaces and controls, no-break and
    // ideographic spaces, ...).
    static std::string Trim(std::string_view text);
    static std::string TrimStart(std::string_view text);
    static std::string TrimEnd(std::string_view text);

    // An empty separator leaves the text whole.
    static std::vector<std::string> Split(std::string_view text, char separator,
                                          SplitOptions options = SplitOptions::None);
    static std::vector<std::string> Split(std::string_view text, std::string_view separator,
                                          SplitOptions options = SplitOptions::None);

    // Ordinal (byte-wise), which for UTF-8 is the same as code-unit order.
    static bool StartsWith(std::string_view text, std::string_view prefix);
    static bool EndsWith(std::string_view text, std::string_view suffix);
};

}  // namespace engine
