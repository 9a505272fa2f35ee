/*
 * Passes a banner request's size and position to the ad client, throwing std::invalid_argument
 * before any load when the request is of another kind or lacks a size.
 */
#include "mediation/engine/request/BannerLoad.h"

#include <stdexcept>

namespace Tarnwick::Core {

void LoadBanner(Plugins2::Protocol::IAdClient& client, const Api::RequestParameter& reqParam, const std::string& unitId) {
    const auto* banner = dynamic_cast<const Api::BannerRequestParameter*>(&reqParam);
    if (banner == nullptr || !banner->AdSize) throw std::invalid_argument("A banner load needs a banner request with a size");
    client.LoadAd(unitId, *banner->AdSize, banner->AdPosition);
}

}  // namespace Tarnwick::Core
