#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Plinthar::Archive {

// A byte array value of a preference file; an absent array is not an empty one.
using ByteArray = std::optional<std::vector<std::uint8_t>>;

// A value a preference record can carry. Alternative i is the kind with type
// id i + 1: bool 1, 32-bit integer 2, float 3, 64-bit integer 4, double 5,
// text 6, byte array 7.
using PreferenceData = std::variant<bool, std::int32_t, float, std::int64_t, double, std::string, ByteArray>;

// The type id of the kind a value holds.
inline std::uint8_t TypeIdOf(const PreferenceData& data) { return static_cast<std::uint8_t>(data.index() + 1); }

// The value's default text form, as the debug panel lists it: "True" or
// "False", numbers culture-invariant, text as it is, a byte array as
// "byte[N]" (or "null" when absent).
std::string ToText(const PreferenceData& data);

// The in-memory entry of one key of a preference archive: its value and
// where its record lies in the file.
struct Value {
    std::uint8_t TypeId = 0;
    std::int32_t Offset = 0;        // file offset of the key's record
    std::int32_t FormatLength = 0;  // the record's length field L (record size - 4)
    PreferenceData Data;
};

}  // namespace Plinthar::Archive
