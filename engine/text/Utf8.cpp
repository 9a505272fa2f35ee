/*
 * Walks UTF-8 text through the core decoder and tags each code point with a running UTF-16 index.
 */
#include "engine/text/Utf8.h"

#include "engine/core/Utf8.h"

namespace engine {

std::vector<Utf8CodePoint> DecodeUtf8(std::string_view text) {
    std::vector<Utf8CodePoint> out;
    out.reserve(text.size());
    int unit = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = Utf8::Next(text, i);
        // An "a", an emoji and a "b" get indexes 0, 1 and 3.
        int units = cp >= 0x10000 ? 2 : 1;
        out.push_back({cp, unit, units});
        unit += units;
    }
    return out;
}

int Utf16Length(std::string_view text) { return Utf8::Utf16Length(text); }

}  // namespace engine
