#pragma once
#include <string>
#include <tuple>

#include "engine/core/Record.h"
#include "mediation/api/Platform.h"

namespace Tarnwick::Core {

// A network unit's extras. Only ecpm counts outside the monitor mode; the
// others describe a simulated unit while it is on.
struct MediumExtras {
    float ecpm = 0;
    float biddingLoadTime = 0;
    bool biddingMonitorSuccess = false;
    float loadTime = 0;
    bool monitorSuccess = false;
    float returnECpm = 0;
    bool showSuccess = false;

    QM_FIELDS(MediumExtras, ecpm, biddingLoadTime, biddingMonitorSuccess, loadTime, monitorSuccess, returnECpm,
              showSuccess)

    bool operator==(const MediumExtras&) const = default;
    // "ecpm: 1.5"; every field while the monitor mode is on.
    std::string ToString() const;
};

// One network unit of a placement, as configured.
struct PlatformMedium {
    int platform_id = 0;
    std::string placement_app_id;  // the network's app id
    std::string placement_id;      // the network's unit id
    MediumExtras extra_data;
    // Not in the JSON: the position in its controller's list, written when
    // the session data is set.
    int Index = 0;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("platform_id", &PlatformMedium::platform_id),
                          engine::Field("placement_app_id", &PlatformMedium::placement_app_id),
                          engine::Field("placement_id", &PlatformMedium::placement_id),
                          engine::Field("extra_data", &PlatformMedium::extra_data)};
    }

    Tarnwick::Api::Platform Platform() const { return static_cast<Tarnwick::Api::Platform>(platform_id); }
    void SetPlatform(Tarnwick::Api::Platform platform) { platform_id = static_cast<int>(platform); }
    const std::string& SdkAppID() const { return placement_app_id; }
    void SetPlacementAppId(std::string id) { placement_app_id = std::move(id); }
    const std::string& SdkUnitId() const { return placement_id; }
    void SetPlacementId(std::string id) { placement_id = std::move(id); }
    const MediumExtras& ExtraData() const { return extra_data; }
    void SetExtraData(MediumExtras extras) { extra_data = extras; }

    // Sorting by it puts the higher eCPM first: the other's eCPM against
    // this one's (-1, 0 or 1).
    int CompareTo(const PlatformMedium& other) const;
    // The same unit as an Adx unit (index 0); its simulated load fails while
    // the monitor mode is on.
    PlatformMedium Clone2Adx() const;

    bool operator==(const PlatformMedium&) const = default;
    std::string ToString() const;
};

}  // namespace Tarnwick::Core
