/*
 * Picks the value by the plugin ad's dynamic type; a null ad fails the cast as well and so gets
 * the configured figure.
 */
#include "mediation/api/ads/AdValueTransformer.h"

#include "mediation/engine/core/Mediation.h"

namespace Tarnwick::Core {

double AdValueTransformer::Transform(const IPluginAd* ad, const Api::AdParameter& adParam) {
    if (const auto* revenueAd = dynamic_cast<const IRevenuePluginAd*>(ad)) return revenueAd->GetRevenue();
    const auto& extras = adParam.Medium.extra_data;
    return static_cast<double>(Mediation::IsMonitorAdOn() ? extras.returnECpm : extras.ecpm);
}

}  // namespace Tarnwick::Core
