#pragma once
#include <string>

namespace Tarnwick::Core {

// The device's reachability as the mediation reports it.
class NetworkUtils {
public:
    // "None", "Mobile" (carrier data), "WIFI" (local network) or "Unknown".
    static std::string GetNetworkStatus();
    static bool NetAvailable();
};

}  // namespace Tarnwick::Core
