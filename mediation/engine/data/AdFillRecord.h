#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "analytics/events/MediationAdEvents.h"
#include "archive/orm/TableTraits.h"
#include "engine/core/Record.h"

namespace Tarnwick::Core {

// One fill: the first successful load of a unit, a row of the fill-record
// database under the stored names below.
struct AdFillRecord {
    std::int64_t Id = 0;  // the row id; a larger one is a later fill
    std::string Key;      // the request key
    Tarnwick::Api::AdFormat AdFormat = Tarnwick::Api::AdFormat::Banner;
    std::string PlacementId;
    int Platform = 0;    // a Platform value
    std::string UnitId;  // the unit's configured id
    double Value = 0;
    std::int64_t Timestamp = 0;  // ms of the mediation clock

    static constexpr auto Fields() {
        return std::tuple{engine::Field("id", &AdFillRecord::Id),
                          engine::Field("key", &AdFillRecord::Key),
                          engine::Field("style", &AdFillRecord::AdFormat),
                          engine::Field("placement_id", &AdFillRecord::PlacementId),
                          engine::Field("platform", &AdFillRecord::Platform),
                          engine::Field("unit_id", &AdFillRecord::UnitId),
                          engine::Field("value", &AdFillRecord::Value),
                          engine::Field("timestamp", &AdFillRecord::Timestamp)};
    }

    // The value is compared as a number: 0 equals -0, and NaN equals NaN.
    bool operator==(const AdFillRecord& other) const;
    // Each field after Id: hash * 397 ^ its hash. An empty text (what a
    // NULL column reads as) hashes as 0.
    int GetHashCode() const;
    // "Id: 1, Key: k, AdFormat: Reward, PlacementId: p, Platform: 50027,
    // UnitId: u, Value: 1.5, Timestamp: 1714564800000"
    std::string ToString() const;
};

}  // namespace Tarnwick::Core

template <>
struct Plinthar::Archive::Orm::TableTraits<Tarnwick::Core::AdFillRecord> {
    static constexpr std::string_view Name = "AdFillRecord";
    static constexpr auto PrimaryKey = &Tarnwick::Core::AdFillRecord::Id;
    static constexpr bool AutoIncrement = true;
};

template <>
struct std::hash<Tarnwick::Core::AdFillRecord> {
    std::size_t operator()(const Tarnwick::Core::AdFillRecord& record) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned>(record.GetHashCode()));
    }
};
