// The JSON reader of outside text and the field reader over it: every kind
// of value a record can hold, with errors that must name their path.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/JsonParse.h"

namespace {

enum class Kind : std::uint8_t { A = 1, B = 2 };

struct Inner {
    int i = 0;
    float f = 0;
    std::string s;
    QM_FIELDS(Inner, i, f, s)
};

struct Everything {
    bool b = false;
    std::int8_t i8 = 0;
    std::uint16_t u16 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    Kind kind = Kind::A;
    std::string text;
    std::optional<Inner> maybe;
    std::vector<Inner> list;
    std::vector<std::vector<int>> grid;
    std::set<std::string> names;
    std::map<int, std::vector<float>> byInt;
    std::map<std::string, Inner> byName;
    std::unordered_map<std::uint8_t, bool> flags;
    std::map<Kind, std::optional<double>> byKind;
    QM_FIELDS(Everything, b, i8, u16, i64, u64, f, d, kind, text, maybe, list, grid, names, byInt, byName, flags, byKind)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json tree;
    try {
        tree = engine::ParseJson(text);
    } catch (const std::exception&) {
        return 0;
    }
    try {
        Everything value = engine::FromJson<Everything>(tree);
        // What was read writes and reads back the same.
        auto again = engine::FromJson<Everything>(engine::ToJson(value));
        if (engine::ToJson(again) != engine::ToJson(value)) __builtin_trap();
    } catch (const engine::JsonError&) {
    }
    try {
        engine::FromJson<std::vector<Inner>>(tree);
    } catch (const engine::JsonError&) {
    }
    return 0;
}
