/*
 * Names a concurrent mode as text. The numbering has gaps, and a configured number in one of them,
 * such as 1027, matches no case and comes out as "1027".
 */
#include "mediation/engine/config/ConcurrentMode.h"

namespace Tarnwick::Core {

std::string ToString(ConcurrentMode mode) {
    switch (mode) {
        case ConcurrentMode::BiddingNonBidding: return "BiddingNonBidding";
        case ConcurrentMode::CsMax: return "CsMax";
        case ConcurrentMode::CsV10: return "CsV10";
        case ConcurrentMode::CsV11: return "CsV11";
        case ConcurrentMode::CsMaxV5: return "CsMaxV5";
        case ConcurrentMode::CsMaxV6: return "CsMaxV6";
        case ConcurrentMode::CsMaxV7: return "CsMaxV7";
        case ConcurrentMode::Parallel: return "Parallel";
    }
    return std::to_string(static_cast<int>(mode));
}

}  // namespace Tarnwick::Core
