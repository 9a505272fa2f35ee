#pragma once
#include <string>
#include <vector>

#include "engine/core/Record.h"
#include "mediation/api/AdPosition.h"
#include "mediation/engine/config/ConcurrentMode.h"
#include "mediation/engine/config/PlatformMedium.h"
#include "analytics/events/MediationAdEvents.h"

namespace Tarnwick::Core {

// The configuration's "ad_style" text as a format: "2" Banner,
// "1" Interstitial, "3" Reward, anything else UnKnown.
Tarnwick::Api::AdFormat ToAdFormat(const std::string& adStyle);

// One ad placement: its network units, how they combine and their time-out.
struct MediationController {
    std::string app_placement_id;
    std::string ad_style;
    std::vector<PlatformMedium> ad;
    int concurrent = 0;  // a ConcurrentMode
    int timeout = 0;     // milliseconds
    std::string conf_id;

    QM_FIELDS(MediationController, app_placement_id, ad_style, ad, concurrent, timeout, conf_id)

    const std::string& PlacementId() const { return app_placement_id; }
    Tarnwick::Api::AdFormat AdFormat() const { return ToAdFormat(ad_style); }
    const std::vector<PlatformMedium>& Mediums() const { return ad; }
    int Count() const { return static_cast<int>(ad.size()); }
    ConcurrentMode Concurrent() const { return static_cast<ConcurrentMode>(concurrent); }
    int Timeout() const { return timeout; }
    const std::string& ConfId() const { return conf_id; }

    // A copy with these units, everything else unchanged.
    MediationController OverrideMediums(std::vector<PlatformMedium> mediums) const;

    bool operator==(const MediationController&) const = default;
    std::string ToString() const;
};

}  // namespace Tarnwick::Core
