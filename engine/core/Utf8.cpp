/*
 * Reads and writes UTF-8 text, with positions in the public substring calls counted in UTF-16
 * units. Decoding goes through Next, which turns malformed input into ReplacementCharacter instead
 * of failing, and encoding goes through Append. Trimming, lengths and substrings are loops over
 * Next. Case changes, comparison and splitting work on bytes, which leaves multi-byte characters
 * whole as long as a separator is itself whole characters.
 */
#include "engine/core/Utf8.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// Includes the no-break space U+00A0 and the ideographic space U+3000; the zero-width space U+200B
// and the mark U+FEFF are not counted.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Bytes of multi-byte characters lie outside A to Z and pass unchanged.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::size_t FirstNonWhite(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Decodes with a copy, so pos still points at the start of the character that ends the
        // loop.
        std::size_t next = pos;
        if (!IsWhiteSpace(Utf8::Next(text, next))) break;
        pos = next;
    }
    return pos;
}

// Scans forward, since Next cannot step back, and remembers the end of the last character that is
// not white. " a b " gives 4; text that is all white gives 0.
std::size_t EndOfNonWhite(std::string_view text) {
    std::size_t end = 0, pos = 0;
    while (pos < text.size()) {
        if (!IsWhiteSpace(Utf8::Next(text, pos))) end = pos;
    }
    return end;
}

}  // namespace

// Needs pos < text.size(). At least one byte is consumed, which is what ends the callers' loops.
// E2 82 AC starts with 2, becomes 0x82 after the second byte and 0x20AC after the third.
char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char first = byte(pos++);
    if (first < 0x80) return first;
    int need;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte; later ones are always 80..BF
    if (first >= 0xC2 && first <= 0xDF) {
        need = 1;
        cp = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        need = 2;
        cp = first & 0x0F;
        if (first == 0xE0) lo = 0xA0;  // overlong
        if (first == 0xED) hi = 0x9F;  // surrogates
    } else if (first >= 0xF0 && first <= 0xF4) {
        need = 3;
        cp = first & 0x07;
        if (first == 0xF0) lo = 0x90;  // overlong
        if (first == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        // A stray continuation byte, C0, C1 or F5 to FF cannot start a character; just that byte
        // is consumed.
        return ReplacementCharacter;
    }
    for (int k = 0; k < need; ++k) {
        // The offending byte is left unread, as it may start the next character: E2 82 41 yields
        // one ReplacementCharacter and then 'A'.
        if (pos >= text.size() || byte(pos) < lo || byte(pos) > hi) return ReplacementCharacter;
        cp = (cp << 6) | (byte(pos++) & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // The byte count is an upper bound, as a code point takes at least one byte.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out.push_back(Next(text, pos));
    return out;
}

// Surrogates and values past U+10FFFF are replaced, so the bytes added are well-formed. U+00E9
// becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
void Utf8::Append(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = ReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(char32_t codePoint) {
    std::string out;
    Append(out, codePoint);
    return out;
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

// Code points from U+10000 up take a surrogate pair: 'a' followed by U+1F600 is 3 units in 5
// bytes. Walks the whole text on every call.
int Utf8::Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t pos = 0; pos < text.size();) units += Next(text, pos) >= 0x10000 ? 2 : 1;
    return units;
}

std::string Utf8::Substring(std::string_view text, int startIndex) {
    if (startIndex < 0) throw std::out_of_range("StartIndex cannot be less than zero.");
    int total = Utf16Length(text);
    // A start equal to the length is allowed and gives an empty string.
    if (startIndex > total) throw std::out_of_range("startIndex cannot be larger than length of string.");
    return Substring(text, startIndex, total - startIndex);
}

std::string Utf8::Substring(std::string_view text, int startIndex, int length) {
    if (startIndex < 0) throw std::out_of_range("StartIndex cannot be less than zero.");
    if (length < 0) throw std::out_of_range("Length cannot be less than zero.");
    // Added in 64 bits, since two large ints could overflow before the comparison.
    if (static_cast<long long>(startIndex) + length > Utf16Length(text)) {
        throw std::out_of_range("Index and length must refer to a location within the string.");
    }
    const long long end = static_cast<long long>(startIndex) + length;
    std::string out;
    long long unit = 0;
    for (std::size_t pos = 0; pos < text.size() && unit < end;) {
        char32_t cp = Next(text, pos);
        int width = cp >= 0x10000 ? 2 : 1;
        // The part of this character's units inside [startIndex, end); for characters before the
        // start, to does not exceed from. With U+1F600 at units 0 and 1, Substring(text, 1, 1)
        // gets from 1 and to 2, one unit of two, so ReplacementCharacter is written.
        long long from = std::max<long long>(unit, startIndex), to = std::min(unit + width, end);
        if (to - from == width) {
            Append(out, cp);
        } else if (to > from) {
            Append(out, ReplacementCharacter);  // half of a surrogate pair
        }
        unit += width;
    }
    return out;
}

std::string Utf8::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

// Pairs each code point with its first UTF-16 unit and its width: 'a', U+1F600, 'b' start at units
// 0, 1 and 3.
std::vector<Utf8CodePoint> Utf8::DecodeWithUtf16Indexes(std::string_view text) {
    std::vector<Utf8CodePoint> out;
    out.reserve(text.size());
    int unit = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = Next(text, i);
        int units = cp >= 0x10000 ? 2 : 1;
        out.push_back({cp, unit, units});
        unit += units;
    }
    return out;
}

std::string Utf8::ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

bool Utf8::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // ASCII folding keeps the byte count, so different sizes cannot match. Accented letters that
    // differ in case compare as different.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

std::string Utf8::Trim(std::string_view text) {
    // The front goes first, so the end is then measured within the shortened view; text that is
    // all white becomes empty in this step.
    text.remove_prefix(FirstNonWhite(text));
    return std::string(text.substr(0, EndOfNonWhite(text)));
}

std::string Utf8::TrimStart(std::string_view text) { return std::string(text.substr(FirstNonWhite(text))); }

std::string Utf8::TrimEnd(std::string_view text) { return std::string(text.substr(0, EndOfNonWhite(text))); }

std::vector<std::string> Utf8::Split(std::string_view text, char separator, SplitOptions options) {
    return Split(text, std::string_view(&separator, 1), options);
}

std::vector<std::string> Utf8::Split(std::string_view text, std::string_view separator, SplitOptions options) {
    const bool removeEmpty = (static_cast<int>(options) & static_cast<int>(SplitOptions::RemoveEmptyEntries)) != 0;
    const bool trim = (static_cast<int>(options) & static_cast<int>(SplitOptions::TrimEntries)) != 0;
    std::vector<std::string> parts;
    auto add = [&](std::string_view part) {
        // Trimmed before the empty test, so with both options "a, ,b" split at ',' gives "a" and
        // "b".
        std::string entry = trim ? Trim(part) : std::string(part);
        if (!removeEmpty || !entry.empty()) parts.push_back(std::move(entry));
    };
    // An empty separator would be found at start again and again, and the loop would not end; the
    // text is taken as one entry instead.
    if (separator.empty()) {
        add(text);
        return parts;
    }
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size()) {
        add(text.substr(start, at - start));
    }
    // The tail is an entry too, even when empty: "a," gives "a" and "", and empty text gives one
    // empty entry unless empties are removed.
    add(text.substr(start));
    return parts;
}

bool Utf8::StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool Utf8::EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

}  // namespace engine
