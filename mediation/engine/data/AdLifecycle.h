#pragma once
#include "mediation/api/ads/IMediationAd.h"

namespace Tarnwick::Core {

// The engine's hooks into an ad's life, by direction.
class AdLifecycle {
public:
    class In {
    public:
        // A fill leaves a record: its request's key, format and placement,
        // its unit's platform and configured id, its value and the time. A
        // duplicate of an ad already loaded writes none.
        static void OnAdLoaded(const MediationAdPtr& ad);
    };
};

}  // namespace Tarnwick::Core
