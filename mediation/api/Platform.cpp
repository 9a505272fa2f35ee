/*
 * Maps a platform id to a readable text for logs and error messages.
 */
#include "mediation/api/Platform.h"

namespace Tarnwick::Api {

std::string ToString(Platform platform) {
    switch (platform) {
        case Platform::CoreFramework: return "CoreFramework";
        case Platform::Facebook: return "Facebook";
        case Platform::Admob: return "Admob";
        case Platform::Adx: return "Adx";
        case Platform::Applovin: return "Applovin";
        case Platform::Aps: return "Aps";
    }
    // Reached when no case matches, so an id of 50003 gives "50003".
    return std::to_string(static_cast<int>(platform));
}

}  // namespace Tarnwick::Api
