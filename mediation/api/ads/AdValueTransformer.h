#pragma once
#include "mediation/api/ads/IPluginAd.h"
#include "mediation/api/internal/AdParameter.h"

namespace Tarnwick::Core {

// An ad's value (price per thousand impressions): the revenue its network
// reported, else the unit's configured eCPM (the monitor's one while the
// mediation debugger monitors).
class AdValueTransformer {
public:
    static double Transform(const IPluginAd* ad, const Api::AdParameter& adParam);
};

}  // namespace Tarnwick::Core
