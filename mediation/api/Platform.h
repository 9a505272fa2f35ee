#pragma once
#include <string>

namespace Tarnwick::Api {

// The ad networks, by the numeric ids of the mediation's configuration.
// Applovin is the one mediation platform: its ads name the network that
// served them.
enum class Platform {
    CoreFramework = 0,
    Facebook = 50001,
    Admob = 50002,
    Adx = 50025,
    Applovin = 50027,
    Aps = 50030,
};

// The member's name ("Admob"); the number for an id outside the enumeration,
// since configurations may name networks this build does not know.
std::string ToString(Platform platform);
inline std::string PlatformName(int platformId) { return ToString(static_cast<Platform>(platformId)); }

}  // namespace Tarnwick::Api
