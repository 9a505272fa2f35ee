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

// Decodes UTF-8; every byte that does not start a well-formed sequence
// becomes one U+FFFD, so malformed input still lays out.
std::vector<Utf8CodePoint> DecodeUtf8(std::string_view text);

// Length of the text in UTF-16 units, with the same rule for bad bytes.
int Utf16Length(std::string_view text);

}  // namespace engine
