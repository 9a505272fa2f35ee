#pragma once
#include <memory>
#include <string>

#include "mediation/api/clients/ClientCallbacks.h"
#include "mediation/api/clients/ClientEvent.h"
#include "mediation/bridge/protocol/IAdClient.h"

namespace Tarnwick::Core {

// The per-unit bridge of a client, seen as an ad client.
class INativeAdClientBridgeProxy {
public:
    virtual ~INativeAdClientBridgeProxy() = default;
    virtual std::shared_ptr<Plugins2::Protocol::IAdClient> NativeAdClientBridge() const = 0;
};

// The events of a times client, grouped as their subscribers use them.
class IAdBiddingEvent {
public:
    virtual ~IAdBiddingEvent() = default;
    virtual ClientEvent<PluginAdPtr>& OnAdBiddingSuccessEvent() = 0;
    virtual ClientEvent<AdErrorPtr>& OnAdBiddingFailureEvent() = 0;
};

class IAdLoadEvent {
public:
    virtual ~IAdLoadEvent() = default;
    virtual ClientEvent<PluginAdPtr>& OnAdLoadedEvent() = 0;
    virtual ClientEvent<AdErrorPtr>& OnAdFailedToLoadEvent() = 0;
};

class IAdContentEvent {
public:
    virtual ~IAdContentEvent() = default;
    virtual ClientEvent<const Tarnwick::Api::AdValue&, const ExtraParamsPtr&>& OnAdPaidEvent() = 0;
    virtual ClientEvent<>& OnAdImpressionEvent() = 0;
    virtual ClientEvent<>& OnAdClickedEvent() = 0;
};

class IFullScreenAdContentEvent {
public:
    virtual ~IFullScreenAdContentEvent() = default;
    virtual ClientEvent<AdErrorPtr>& OnAdFailedToShowEvent() = 0;
    virtual ClientEvent<>& OnAdClosedEvent() = 0;
    virtual ClientEvent<const Reward&>& OnUserEarnedRewardEvent() = 0;
};

class IBannerAdContentEvent {
public:
    virtual ~IBannerAdContentEvent() = default;
    virtual ClientEvent<>& OnAdDetailOpenedEvent() = 0;
    virtual ClientEvent<>& OnAdDetailClosedEvent() = 0;
};

class IFullScreenClientEvent : public IAdBiddingEvent,
                               public IAdLoadEvent,
                               public IFullScreenAdContentEvent,
                               public IAdContentEvent {};

class IBannerClientEvent : public IAdBiddingEvent, public IAdLoadEvent, public IBannerAdContentEvent, public IAdContentEvent {};

// A full-screen client shared by every request of its format key.
class ISingleFullScreenClient : public virtual Plugins2::Protocol::IAdClient, public ISingleClient<IFullScreenCallback> {
public:
    // The latest plugin ad that loaded for the unit; none before its first
    // fill. Each unit keeps its own, so requests of two units sharing the
    // client never take each other's ad.
    virtual PluginAdPtr GetPluginAd(const std::string& unitId) const = 0;
};

// A full-screen client of one request.
class IFullScreenClient : public virtual Plugins2::Protocol::IAdClient, public IFullScreenClientEvent {};

// A banner client shared by every request of its format key.
class ISingleBannerClient : public virtual Plugins2::Protocol::IAdClient, public ISingleClient<IBannerCallback> {};

// A banner client of one request.
class IBannerClient : public virtual Plugins2::Protocol::IAdClient, public IBannerClientEvent {};

}  // namespace Tarnwick::Core
