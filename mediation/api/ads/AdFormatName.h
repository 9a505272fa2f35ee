#pragma once
#include <string>

#include "analytics/events/MediationAdEvents.h"

namespace Tarnwick::Core {

// The lower-case format name of event names and client keys.
class AdFormatName {
public:
    // Empty for UnKnown and any value outside the enumeration.
    static std::string Name(Tarnwick::Api::AdFormat adFormat) {
        switch (adFormat) {
            case Tarnwick::Api::AdFormat::Banner: return "banner";
            case Tarnwick::Api::AdFormat::Interstitial: return "interstitial";
            case Tarnwick::Api::AdFormat::Reward: return "reward";
            case Tarnwick::Api::AdFormat::UnKnown: break;
        }
        return {};
    }
};

}  // namespace Tarnwick::Core
