#pragma once

#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"

namespace Tarnwick::Plugins2::Editor {

// How the ad monitor says one simulated unit behaves: outcomes and real
// seconds, from the unit's extras in the monitor configuration. All zero
// and false while the monitor is off.
struct SingleMediumLoadMonitor {
    float BiddingLoadTime = 0;
    bool BiddingSuccess = false;
    bool Success = false;
    float LoadTime = 0;
    float ECpm = 0;
    bool ShowSuccess = false;

    static SingleMediumLoadMonitor From(const Tarnwick::Core::Api::RequestParameter& reqParam,
                                        const Tarnwick::Core::Api::AdParameter& adParam);
};

}  // namespace Tarnwick::Plugins2::Editor
