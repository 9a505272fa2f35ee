#pragma once
#include <string>

namespace Tarnwick::Core {

// How a MAX cascade's upward step went for an impression.
enum class MaxAdImpressionType4CsMax {
    NotUpwardBecauseTime = 0,
    NotUpwardBecauseValue = 1,
    Upwarding = 2,
    UpwardFailure = 3,
    UpwardSuccess = 4,
};

// What an ad learns after it is made: the cascade's note and, for the
// mediation platform, the network that served it.
struct ExtraData {
    Core::MaxAdImpressionType4CsMax MaxAdImpressionType4CsMax = Core::MaxAdImpressionType4CsMax::NotUpwardBecauseTime;
    std::string NetworkId;
    std::string NetworkName;
    std::string NetworkPlacement;
};

}  // namespace Tarnwick::Core
