/*
 * Ranks ads by value, relative waterfall position and creation time. Ads with a value above zero
 * and ads without one are ranked separately, and the two winners then meet on position alone. The
 * other entry points gather candidates, from successful group results or from a cache, for the
 * same ranking; the cache one also removes the winner from the caller's list.
 */
#include "mediation/api/AdFinder.h"

#include <algorithm>
#include <climits>

#include "core/threading/MainThreadContext.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"

namespace Tarnwick::Aider {

// Lower is better. Dividing by the list length makes waterfalls of different lengths comparable:
// step 2 of 4 gives 0.5, step 2 of 10 gives 0.2.
double AdFinder::VirtualAdStep(const Core::IMediationAd& ad) {
    const auto reqParam = ad.ReqParam();
    const auto adParam = ad.AdParam();
    if (!reqParam || !adParam || reqParam->Controller.ad.empty()) return INT_MAX;
    return static_cast<double>(adParam->AdStep) / static_cast<double>(reqParam->Controller.ad.size());
}

MediationAdPtr AdFinder::FindBestAd(const std::vector<MediationAdPtr>& ads) {
    MediationAdPtr valued;
    MediationAdPtr unvalued;
    for (const auto& ad : ads) {
        if (!ad) continue;
        if (ad->GetValue() > 0) {
            if (!valued) {
                valued = ad;
                continue;
            }
            const double value = ad->GetValue(), best = valued->GetValue();
            const double step = VirtualAdStep(*ad), bestStep = VirtualAdStep(*valued);
            // Higher value wins, then the smaller step, then the older ad; on a full tie the
            // earlier entry in the list stays.
            if (value > best || (value == best && (step < bestStep || (step == bestStep &&
                                                                       ad->GetCreatedTime() < valued->GetCreatedTime())))) {
                valued = ad;
            }
        } else {
            if (!unvalued) {
                unvalued = ad;
                continue;
            }
            const double step = VirtualAdStep(*ad), bestStep = VirtualAdStep(*unvalued);
            if (step < bestStep || (step == bestStep && ad->GetCreatedTime() < unvalued->GetCreatedTime())) {
                unvalued = ad;
            }
        }
    }
    if (!valued) return unvalued;
    if (!unvalued) return valued;
    // An unvalued unit placed earlier in the waterfall outranks a valued one
    // placed later; a tie stays with the value.
    return VirtualAdStep(*valued) > VirtualAdStep(*unvalued) ? unvalued : valued;
}

MediationAdPtr AdFinder::FindBestAd(const std::vector<Core::GroupResult>& groupResults) {
    std::vector<MediationAdPtr> ads;
    for (const auto& result : groupResults) {
        if (result.Ok()) ads.push_back(result.GetResult());
    }
    return FindBestAd(ads);
}

MediationAdPtr AdFinder::FindBestAd4Cache(std::vector<MediationAdPtr>& cachedAds,
                                          const std::function<bool(const MediationAdPtr&)>& condition) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    std::vector<MediationAdPtr> candidates;
    for (const auto& ad : cachedAds) {
        // The condition sees only ready, non-null ads. It runs while the list is being walked, so
        // it must not change the list.
        if (ad && ad->IsReady() && (!condition || condition(ad))) candidates.push_back(ad);
    }
    auto best = FindBestAd(candidates);
    // The winner came from this same list, so find has a match; erase would not accept end().
    if (best) cachedAds.erase(std::find(cachedAds.begin(), cachedAds.end(), best));
    return best;
}

}  // namespace Tarnwick::Aider
