/*
 * Gives fill records value equality, a matching 32-bit hash and a readable text form. Equality and
 * hash cover the same eight fields and must change together, since equal records have to hash
 * alike. The HashOf overloads reduce each wide field to 32 bits before GetHashCode chains them.
 */
#include "mediation/engine/data/AdFillRecord.h"

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"

namespace Tarnwick::Core {
namespace {

unsigned HashOf(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Folds the high half onto the low: 4294967301 (2^32 + 5) gives 5 ^ 1 = 4, and both 0 and -1
    // give 0.
    return static_cast<unsigned>(bits) ^ static_cast<unsigned>(bits >> 32);
}

unsigned HashOf(double value) {
    // Equal values hash alike: -0 as 0, every NaN as one.
    if (value == 0) value = 0;
    if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();
    return HashOf(std::bit_cast<std::int64_t>(value));
}

unsigned HashOf(const std::string& text) {
    if (text.empty()) return 0;
    const auto hash = std::hash<std::string>{}(text);
    // Widened to 64 bits first, because shifting a 32-bit size_t by 32 would be undefined.
    return static_cast<unsigned>(hash) ^ static_cast<unsigned>(static_cast<std::uint64_t>(hash) >> 32);
}

// Plain == is false for NaN, so a record holding one would not even equal itself.
bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

bool AdFillRecord::operator==(const AdFillRecord& other) const {
    return Id == other.Id && Key == other.Key && AdFormat == other.AdFormat && PlacementId == other.PlacementId &&
           Platform == other.Platform && UnitId == other.UnitId && SameValue(Value, other.Value) &&
           Timestamp == other.Timestamp;
}

int AdFillRecord::GetHashCode() const {
    // Unsigned, so the products wrap as a 32-bit hash does.
    unsigned hash = HashOf(Id);
    // Multiplying before each XOR makes field order count, so swapping Key and PlacementId
    // normally changes the hash.
    hash = (hash * 397u) ^ HashOf(Key);
    hash = (hash * 397u) ^ static_cast<unsigned>(AdFormat);
    hash = (hash * 397u) ^ HashOf(PlacementId);
    hash = (hash * 397u) ^ static_cast<unsigned>(Platform);
    hash = (hash * 397u) ^ HashOf(UnitId);
    hash = (hash * 397u) ^ HashOf(Value);
    hash = (hash * 397u) ^ HashOf(Timestamp);
    return static_cast<int>(hash);
}

std::string AdFillRecord::ToString() const {
    return engine::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}, {8}: {9}, {10}: {11}, {12}: {13}, {14}: {15}", "Id",
                          Id, "Key", Key, "AdFormat", Tarnwick::Api::ToString(AdFormat), "PlacementId", PlacementId,
                          "Platform", Platform, "UnitId", UnitId, "Value", Value, "Timestamp", Timestamp);
}

}  // namespace Tarnwick::Core
