/*
 * Text helpers for version numbers, hashing and JSON layout; each works on its arguments alone and
 * keeps no state.
 */
#include "game/common/GameUtils.h"

#include <cstdint>

#include "engine/core/Number.h"
#include "engine/core/Utf8.h"

int GameUtils::CovertVersionToInt(std::string_view version) {
    if (version.empty()) return 0;
    std::string digits;
    // Parts are joined, not weighted, so 1.10.0 and 11.0.0 both give 1100.
    for (auto& part : engine::Utf8::Split(version, '.')) digits += part;
    return engine::ParseInt(digits);
}

int GameUtils::GetHash(std::string_view s) {
    std::uint32_t hash = 2166136261u;
    auto mix = [&hash](std::uint32_t unit) {
        hash ^= unit;
        hash *= 16777619u;
    };
    std::size_t pos = 0;
    while (pos < s.size()) {
        char32_t c = engine::Utf8::Next(s, pos);
        if (c > 0xFFFF) {
            // Beyond the basic plane a character is a surrogate pair: two units.
            std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000u;
            // U+1F600 leaves v = 0xF600, which is mixed as 0xD83D and then 0xDE00.
            mix(0xD800u + (v >> 10));
            mix(0xDC00u + (v & 0x3FFu));
        } else {
            mix(static_cast<std::uint32_t>(c));
        }
    }
    return static_cast<int>(static_cast<std::int32_t>(hash));
}

std::string GameUtils::JsonFormatter(std::string_view json) {
    constexpr std::string_view kNewLine = "\n";
    std::string out;
    out.reserve(json.size() * 2);
    bool inString = false;
    int level = 0;
    auto newLine = [&] {
        out += kNewLine;
        // Clamped so that surplus closing brackets, which take the level below zero, cannot turn
        // into a huge count.
        out.append(static_cast<std::size_t>(level > 0 ? level : 0) * 4, ' ');
    };
    for (char c : json) {
        if (c == '"') {
            std::size_t backslashes = 0;
            // A quote ends the string only after an even run of backslashes: \" has one and stays
            // inside, \\" has two and closes.
            for (auto it = out.rbegin(); it != out.rend() && *it == '\\'; ++it) ++backslashes;
            out += c;
            if (backslashes % 2 == 0) inString = !inString;
            continue;
        }
        if (inString) {
            out += c;
            continue;
        }
        switch (c) {
            case '{':
            case '[':
                out += c;
                ++level;
                newLine();
                break;
            case '}':
            case ']':
                // Lowered before the line break so the bracket lines up with the line that opened
                // it.
                --level;
                newLine();
                out += c;
                break;
            case ',':
                out += c;
                newLine();
                break;
            case ':':
                out += c;
                out += ' ';
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}
