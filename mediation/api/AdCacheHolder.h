#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/ads/IMediationAd.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"

namespace Tarnwick::Aider {

using Core::MediationAdPtr;

// The loaded ads of one format, shared by every loader of that format: it
// drops dead ads, says whether the format is ready and hands out the best.
// Main thread, except GetInstance.
class AdCacheHolder {
public:
    // The format's holder, made on first use and kept for the process (the
    // loaders hold it); safe from any thread.
    static std::shared_ptr<AdCacheHolder> GetInstance(Tarnwick::Api::AdFormat adFormat);
    // Whether the holder of the ad's format holds it (after a purge).
    static bool Contains(const MediationAdPtr& ad);
    // Empties every holder (a new run).
    static void Reset();

    explicit AdCacheHolder(Tarnwick::Api::AdFormat adFormat) : _adFormat(adFormat) {}

    // Removes and disposes stale ads, and single ads that are no longer ready.
    void RemoveAndDisposeInvalidateAd();
    // Ready ads, ready winners (L1) and ready non-winners (L2), after a purge.
    int CachedCount();
    int L1CachedCount();
    int L2CachedCount();
    // "<L1>_<L2>".
    std::string GetCacheInfo();
    bool IsReady();
    // A single ad replaces the cached one of its unit, unless it is the same fill.
    void Put(const MediationAdPtr& ad);
    // The best ready ad, taken out and its slot marked consumed; none when
    // nothing is ready.
    MediationAdPtr TryGetAd();
    // The unit ids of the cached AdMob ads.
    std::set<std::string> GetCachedAdMobUnits();
    // Before a load's groups start: whether all its units are single units
    // of one platform.
    void NotifyBeforeStartRequestGroups(const Core::Api::RequestParameterPtr& reqParam,
                                        const std::vector<Core::Api::AdParameterPtr>& adParameters);

    Tarnwick::Api::AdFormat GetAdFormat() const { return _adFormat; }
    bool IsSingleFormatAndOnlySinglePlatformRequest() const { return _isSingleFormatAndOnlySinglePlatformRequest; }

private:
    bool ContainsAd(const MediationAdPtr& ad);

    std::vector<MediationAdPtr> _cachedAds;  // oldest first
    Tarnwick::Api::AdFormat _adFormat;
    bool _isSingleFormatAndOnlySinglePlatformRequest = false;
};

}  // namespace Tarnwick::Aider
