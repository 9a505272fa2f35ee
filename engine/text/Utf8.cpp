#include "engine/text/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the sequence at `i`; returns its length in bytes (1 for a bad byte).
int DecodeAt(std::string_view s, std::size_t i, char32_t& out) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    std::uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    int len;
    char32_t cp;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        out = kReplacement;
        return 1;
    }
    if (i + len > s.size()) {
        out = kReplacement;
        return 1;
    }
    for (int k = 1; k < len; ++k) {
        std::uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            out = kReplacement;
            return 1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out = kReplacement;
        return 1;
    }
    out = cp;
    return len;
}

}  // namespace

std::vector<Utf8CodePoint> DecodeUtf8(std::string_view text) {
    std::vector<Utf8CodePoint> out;
    out.reserve(text.size());
    int unit = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        i += DecodeAt(text, i, cp);
        int units = cp >= 0x10000 ? 2 : 1;
        out.push_back({cp, unit, units});
        unit += units;
    }
    return out;
}

int Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        i += DecodeAt(text, i, cp);
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

}  // namespace engine
