#pragma once

#include "mediation/api/ads/IMediationAd.h"

namespace Tarnwick::Core {

// After a full-screen show: did the game lose its focus before it had it
// back (the ad opened a screen of its own)?
class FocusAnalysisUtils {
public:
    static void SendEventWhenFocusAfterShowAd(const MediationAdPtr& fullScreenAd);
    // Tests: drop the watchers.
    static void Reset();
};

}  // namespace Tarnwick::Core
