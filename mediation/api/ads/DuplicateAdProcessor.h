#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/Platform.h"

namespace Tarnwick::Core {

class IMediationAd;

// One fill of a shared unit: format, network, unit id and the fill's id.
class AdProperty {
public:
    AdProperty(Tarnwick::Api::AdFormat adFormat, Tarnwick::Api::Platform platform, std::string sdkUnitId,
               std::string pluginAdId)
        : _adFormat(adFormat), _platform(platform), _sdkUnitId(std::move(sdkUnitId)), _pluginAdId(std::move(pluginAdId)) {}

    bool operator==(const AdProperty&) const = default;
    std::int32_t GetHashCode() const;

private:
    Tarnwick::Api::AdFormat _adFormat;
    Tarnwick::Api::Platform _platform;
    std::string _sdkUnitId;
    // Only the id counts, so the record keeps no fill alive.
    std::string _pluginAdId;
};

// Shared units (AppLovin MAX banners and rewarded ads) hand the same fill to
// every request of the unit; only the first ad object made over a fill is
// not a duplicate, for the rest of the process.
class DuplicateAdProcessor {
public:
    // Main thread. Throws std::invalid_argument for a shared unit's ad
    // without a unit id, a plugin ad or a plugin ad id.
    static bool IsDuplicateAd(const IMediationAd& ad);

    // Forgets every fill (tests: a new run).
    static void Reset();
};

}  // namespace Tarnwick::Core
