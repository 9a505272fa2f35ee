#pragma once
#include <string>

#include "mediation/api/Platform.h"

namespace Tarnwick::Core {

// The network a mediation platform's fill came from, as a network id.
class NetworkMapping {
public:
    // For AppLovin, the id of the network's name; -1 for any other platform.
    static int TransformNetworkId(Tarnwick::Api::Platform mediationPlatform, const std::string& networkId,
                                  const std::string& networkName);
    // AppLovin's network names, with or without one trailing " Native", in
    // their exact letter case; -1 for a blank or unknown name.
    static int ToAdsNetworkIdForApplovin(const std::string& networkName);
};

}  // namespace Tarnwick::Core
