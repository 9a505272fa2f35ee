#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "archive/preference/Value.h"

namespace Plinthar::Archive {

// One pending write of a preference archive: a whole record, or the 4-byte
// marker that deletes one, with the key, value and type id it is about.
struct DataAction {
    bool Delete = false;
    std::int32_t Offset = 0;         // where Data goes in the file
    std::vector<std::uint8_t> Data;  // empty: nothing to write
    std::string Key;
    PreferenceData Value;
    std::uint8_t TypeId = 0;

    // The entry the action leaves: its offset, type and value, and the
    // length field of its bytes (never below 0).
    Archive::Value ToValue() const;
    // A write of the entry's value at its offset, without bytes or key.
    static DataAction FromValue(const Archive::Value& entry);
    // Whether the two write exactly the same bytes of the file: the same
    // offset and as many bytes.
    bool Compare(const DataAction& other) const { return Offset == other.Offset && Data.size() == other.Data.size(); }
};

}  // namespace Plinthar::Archive
