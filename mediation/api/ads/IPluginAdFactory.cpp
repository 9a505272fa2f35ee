/*
 * Chooses by platform and format how a fill's report becomes a plugin ad: one factory reads the
 * report into a revenue ad, the other ignores it. Neither uses the unit id.
 */
#include "mediation/api/ads/IPluginAdFactory.h"

#include "mediation/api/ads/PluginAd.h"
#include "mediation/api/ads/RevenuePluginAd.h"
#include "mediation/engine/core/Mediation.h"

namespace Tarnwick::Core {

std::shared_ptr<IPluginAdFactory> IPluginAdFactory::Impl::Create(Tarnwick::Api::Platform platform,
                                                                 Tarnwick::Api::AdFormat adFormat) {
    if (Mediation::IsRevenueAd(platform, adFormat)) return std::make_shared<RevenuePluginAdFactory>();
    return std::make_shared<DefaultPluginAdFactory>();
}

PluginAdPtr DefaultPluginAdFactory::Create(const std::string&, const Plugins2::Protocol::NativeObject&) {
    return EmptyPluginAd::Instance();
}

PluginAdPtr RevenuePluginAdFactory::Create(const std::string&, const Plugins2::Protocol::NativeObject& mediationAd) {
    // Makes a new object for each fill, so a later fill's figures leave earlier ads alone.
    return std::make_shared<const RevenuePluginAd>(mediationAd);
}

}  // namespace Tarnwick::Core
