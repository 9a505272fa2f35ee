/*
 * Reports the engine's current reachability as a text or as a yes/no, asking again at each call,
 * so two calls in a row may disagree.
 */
#include "mediation/engine/utils/NetworkUtils.h"

#include "engine/core/AppInfo.h"

namespace Tarnwick::Core {

std::string NetworkUtils::GetNetworkStatus() {
    switch (engine::AppInfo::InternetReachability()) {
        case engine::NetworkReachability::NotReachable: return "None";
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "Mobile";
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "WIFI";
    }
    return "Unknown";
}

bool NetworkUtils::NetAvailable() {
    // A value that GetNetworkStatus names "Unknown" counts as available.
    return engine::AppInfo::InternetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace Tarnwick::Core
