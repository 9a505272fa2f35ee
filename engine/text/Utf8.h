#pragma once
#include <string_view>
#include <vector>

namespace engine {

// One decoded character with its place in UTF-16 units, the unit the text
// layout indexes characters by (a character outside the BMP takes two).
struct Utf8CodePoint {
    char32_t value = 0;
    int utf16Index = 0;
    int utf16Units = 1;
};

// Decodes UTF-8 by the rule of engine/core/Utf8.h: each malformed sequence
// becomes one U+FFFD, so malformed input still lays out, and indexes agree
// with the lengths the rest of the code counts.
std::vector<Utf8CodePoint> DecodeUtf8(std::string_view text);

// Length of the text in UTF-16 units (Utf8::Utf16Length).
int Utf16Length(std::string_view text);

}  // namespace engine
