#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

// Small stateless helpers shared by the screens, the board and the services.
class GameUtils {
public:
    // "1.2.3" -> 123, "1.10.0" -> 1100; empty text -> 0. Text that is not a
    // number, or one beyond the int range, throws the parser's error.
    static int CovertVersionToInt(std::string_view version);

    // 32-bit FNV-1a over the UTF-16 code units of `s`, read as a signed int.
    static int GetHash(std::string_view s);

    // Indents compact JSON text: 4 spaces a level, one line per member.
    static std::string JsonFormatter(std::string_view json);

    // Fisher-Yates from the end, drawing with the engine's random source.
    template <typename T>
    static void RandomSoft(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = engine::Random::Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
};
