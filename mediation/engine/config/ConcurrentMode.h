#pragma once
#include <string>

namespace Tarnwick::Core {

// A placement controller's "concurrent" value: which decision logic runs
// its loads. Configurations may carry other numbers; those keep their value.
enum class ConcurrentMode {
    BiddingNonBidding = 1024,
    CsMax = 1025,
    CsV10 = 1026,
    CsV11 = 1028,
    CsMaxV5 = 1030,
    CsMaxV6 = 1031,
    CsMaxV7 = 1032,
    Parallel = 1033,
};

// The member's name; the number for a value outside the enumeration.
std::string ToString(ConcurrentMode mode);

}  // namespace Tarnwick::Core
