#pragma once
#include "mediation/api/ads/IMediationAd.h"
#include "mediation/engine/request/IRequest.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Core {

// What a decision logic tells its extensions about each unit of a load, on
// the main thread.
class ILogicExt {
public:
    virtual ~ILogicExt() = default;
    virtual void OnSingleAdRequest(const RequestPtr& request) = 0;
    virtual void OnSingleAdBiddingSuccess(const MediationAdPtr& ad) = 0;
    virtual void OnSingleAdBiddingFailure(const RequestPtr& request, const AdErrorPtr& error) = 0;
    virtual void OnSingleAdLoaded(const MediationAdPtr& ad) = 0;
    virtual void OnSingleAdFailToLoad(const RequestPtr& request, const AdErrorPtr& error) = 0;
    // The load has ended: nothing is left to decide, timers stop.
    virtual void Dispose() {}
};

}  // namespace Tarnwick::Core
