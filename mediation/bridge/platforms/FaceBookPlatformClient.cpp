/*
 * Builds Meta test unit ids by putting a creative's prefix before the unit id: "123" as a banner
 * gives "IMG_16_9_APP_INSTALL#123", as a reward "VID_HD_9_16_39S_APP_INSTALL#123".
 */
#include "mediation/bridge/platforms/FaceBookPlatformClient.h"

#include <stdexcept>

namespace Tarnwick::Extension {

std::string FaceBookPlatformClient::GetTestUnitId(Tarnwick::Api::AdFormat adFormat, const std::string& unitId) {
    switch (adFormat) {
        case Tarnwick::Api::AdFormat::Banner:
        case Tarnwick::Api::AdFormat::Interstitial: return "IMG_16_9_APP_INSTALL#" + unitId;
        case Tarnwick::Api::AdFormat::Reward: return "VID_HD_9_16_39S_APP_INSTALL#" + unitId;
        default: break;
    }
    throw std::out_of_range("adFormat");
}

}  // namespace Tarnwick::Extension
