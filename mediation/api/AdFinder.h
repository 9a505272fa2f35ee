#pragma once
#include <functional>
#include <vector>

#include "mediation/api/ads/IMediationAd.h"
#include "mediation/engine/results/GroupResult.h"

namespace Tarnwick::Aider {

using Core::MediationAdPtr;

// Chooses the ad to keep or show among candidates: a valued ad by its value,
// an unvalued one by how early its unit stands in its waterfall.
class AdFinder {
public:
    // The unit's step over the length of its controller's list; the largest
    // int when the controller lists nothing.
    static double VirtualAdStep(const Core::IMediationAd& ad);

    // None for no ads.
    static MediationAdPtr FindBestAd(const std::vector<MediationAdPtr>& ads);
    // Among the ads of the successful results.
    static MediationAdPtr FindBestAd(const std::vector<Core::GroupResult>& groupResults);
    // The best ready ad that meets the condition (every ready ad without
    // one), taken out of the list. Main thread.
    static MediationAdPtr FindBestAd4Cache(std::vector<MediationAdPtr>& cachedAds,
                                           const std::function<bool(const MediationAdPtr&)>& condition = nullptr);
};

}  // namespace Tarnwick::Aider
