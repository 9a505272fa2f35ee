/*
 * Gives one banner request its own set of events. Callers subscribe through the public accessors,
 * and the protected overrides, called with a unit id, raise the matching private event. The simple
 * notifications are raised in place here, while the bidding, load and paid handlers are defined in
 * the source file because they do more than invoke one event.
 */
#pragma once
#include <string>

#include "mediation/api/clients/BaseBannerClient.h"

namespace Tarnwick::Core {

// A banner client of one request: one bidding outcome and one load outcome
// reach its events; it reports its revenue whether or not anyone listens.
class TimesBannerClient : public BaseBannerClient, public IBannerClient {
public:
    explicit TimesBannerClient(Tarnwick::Api::Platform platform) : BaseBannerClient(platform) {}

    // The accessors return references to this client's own members, so a subscription belongs to
    // this client alone and the reference must not be used after the client is gone.
    ClientEvent<PluginAdPtr>& OnAdBiddingSuccessEvent() override { return _onAdBiddingSuccessEvent; }
    ClientEvent<AdErrorPtr>& OnAdBiddingFailureEvent() override { return _onAdBiddingFailureEvent; }
    ClientEvent<PluginAdPtr>& OnAdLoadedEvent() override { return _onAdLoadedEvent; }
    ClientEvent<AdErrorPtr>& OnAdFailedToLoadEvent() override { return _onAdFailedToLoadEvent; }
    ClientEvent<>& OnAdDetailOpenedEvent() override { return _onAdDetailOpenedEvent; }
    ClientEvent<>& OnAdDetailClosedEvent() override { return _onAdDetailClosedEvent; }
    // Listeners receive the value and the extra parameters by reference; one that needs them after
    // the call must keep a copy.
    ClientEvent<const Tarnwick::Api::AdValue&, const ExtraParamsPtr&>& OnAdPaidEvent() override { return _onAdPaidEvent; }
    ClientEvent<>& OnAdImpressionEvent() override { return _onAdImpressionEvent; }
    ClientEvent<>& OnAdClickedEvent() override { return _onAdClickedEvent; }

protected:
    void OnAdBiddingSuccessImpl(const std::string& unitId, const PluginAdPtr& pluginAd) override;
    void OnAdBiddingFailureImpl(const std::string& unitId, const AdErrorPtr& error) override;
    void OnAdLoadedImpl(const std::string& unitId, const PluginAdPtr& pluginAd) override;
    void OnAdFailedToLoadImpl(const std::string& unitId, const AdErrorPtr& error) override;
    // The unit id is dropped here: the events belong to a single request, so its listeners already
    // know the unit.
    void OnAdImpressionImpl(const std::string&) override { _onAdImpressionEvent.Invoke(); }
    void OnAdPaidImpl(const std::string& unitId, const Tarnwick::Api::AdValue& value,
                      const ExtraParamsPtr& extraParams) override;
    void OnAdClickedImpl(const std::string&) override { _onAdClickedEvent.Invoke(); }
    void OnBannerDetailOpenedImpl(const std::string&) override { _onAdDetailOpenedEvent.Invoke(); }
    void OnBannerDetailClosedImpl(const std::string&) override { _onAdDetailClosedEvent.Invoke(); }

private:
    // Each success event is paired with the failure event below it, and RaiseOnce takes both.
    ClientEvent<PluginAdPtr> _onAdBiddingSuccessEvent;
    ClientEvent<AdErrorPtr> _onAdBiddingFailureEvent;
    ClientEvent<PluginAdPtr> _onAdLoadedEvent;
    ClientEvent<AdErrorPtr> _onAdFailedToLoadEvent;
    ClientEvent<> _onAdDetailOpenedEvent;
    ClientEvent<> _onAdDetailClosedEvent;
    ClientEvent<const Tarnwick::Api::AdValue&, const ExtraParamsPtr&> _onAdPaidEvent;
    ClientEvent<> _onAdImpressionEvent;
    ClientEvent<> _onAdClickedEvent;
};

}  // namespace Tarnwick::Core
