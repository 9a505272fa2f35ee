#pragma once
#include <memory>

#include "mediation/api/ads/IMediationAd.h"

namespace Tarnwick::Core {

// What the loaders do with an ad they hold.
class IAdController {
public:
    virtual ~IAdController() = default;
    // Main thread.
    virtual void Show(const std::shared_ptr<Core::TriggerData>& triggerData) = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

// The creative controls of a bid, which only Facebook's bids honour.
class IBiddingAdController {
public:
    virtual ~IBiddingAdController() = default;
    virtual bool IsInterceptAdCreativeRequest() = 0;
    virtual void NotifyLoadAdCreative(RequestFacebookCreativeReason reason) = 0;
    virtual void NotifyNotLoadAdCreative() = 0;
};

}  // namespace Tarnwick::Core
