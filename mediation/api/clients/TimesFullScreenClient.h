/*
 * Gives one full-screen request its own events, from bidding through load and show to reward and
 * close. The base class's callbacks arrive with a unit id, which the overrides drop before raising
 * the matching event. Load outcomes pass through RaiseOnce in the source file; the other events
 * are invoked directly. A close or a failed show raises its event and then destroys the unit, so
 * those two end the client's work.
 */
#pragma once
#include <string>

#include "mediation/api/clients/BaseFullscreenClient.h"

namespace Tarnwick::Core {

// A full-screen client of one request: it loads once, delivers one load
// outcome to its events, and destroys itself once its ad has closed or
// failed to show.
class TimesFullScreenClient : public BaseFullscreenClient, public IFullScreenClient {
public:
    // The format is a parameter because one class serves every full-screen format.
    TimesFullScreenClient(Tarnwick::Api::AdFormat adFormat, Tarnwick::Api::Platform platform)
        : BaseFullscreenClient(adFormat, platform) {}

    // Like the other accessors, this hands out a reference to a member, valid for as long as the
    // client lives.
    ClientEvent<PluginAdPtr>& OnAdBiddingSuccessEvent() override { return _onAdBiddingSuccessEvent; }
    ClientEvent<AdErrorPtr>& OnAdBiddingFailureEvent() override { return _onAdBiddingFailureEvent; }
    ClientEvent<PluginAdPtr>& OnAdLoadedEvent() override { return _onAdLoadedEvent; }
    ClientEvent<AdErrorPtr>& OnAdFailedToLoadEvent() override { return _onAdFailedToLoadEvent; }
    ClientEvent<AdErrorPtr>& OnAdFailedToShowEvent() override { return _onAdFailedToShowEvent; }
    ClientEvent<const Tarnwick::Api::AdValue&, const ExtraParamsPtr&>& OnAdPaidEvent() override { return _onAdPaidEvent; }
    ClientEvent<>& OnAdImpressionEvent() override { return _onAdImpressionEvent; }
    ClientEvent<>& OnAdClickedEvent() override { return _onAdClickedEvent; }
    ClientEvent<>& OnAdClosedEvent() override { return _onAdClosedEvent; }
    ClientEvent<const Reward&>& OnUserEarnedRewardEvent() override { return _onUserEarnedRewardEvent; }

protected:
    // Bidding outcomes are invoked directly rather than through RaiseOnce, so each callback that
    // arrives here reaches the listeners.
    void OnAdBiddingSuccessImpl(const std::string&, const PluginAdPtr& pluginAd) override {
        _onAdBiddingSuccessEvent.Invoke(pluginAd);
    }
    void OnAdBiddingFailureImpl(const std::string&, const AdErrorPtr& error) override {
        _onAdBiddingFailureEvent.Invoke(error);
    }
    void OnAdLoadedImpl(const std::string& unitId, const PluginAdPtr& pluginAd) override;
    void OnAdFailedToLoadImpl(const std::string& unitId, const AdErrorPtr& error) override;
    // Raises the event before calling Destroy, so listeners are told ahead of the teardown.
    void OnAdFailedToShowImpl(const std::string& unitId, const AdErrorPtr& error) override;
    void OnAdImpressionImpl(const std::string&) override { _onAdImpressionEvent.Invoke(); }
    // Raises the event and nothing more; this override makes no ReportPaid call, unlike the banner
    // client's.
    void OnAdPaidImpl(const std::string&, const Tarnwick::Api::AdValue& value, const ExtraParamsPtr& extraParams) override {
        _onAdPaidEvent.Invoke(value, extraParams);
    }
    void OnAdClickedImpl(const std::string&) override { _onAdClickedEvent.Invoke(); }
    void OnUserEarnedRewardImpl(const std::string&, const Reward& reward) override {
        _onUserEarnedRewardEvent.Invoke(reward);
    }
    // Keeps the same order as a failed show: the event first, then Destroy with the unit id.
    void OnAdClosedImpl(const std::string& unitId) override;

private:
    ClientEvent<PluginAdPtr> _onAdBiddingSuccessEvent;
    ClientEvent<AdErrorPtr> _onAdBiddingFailureEvent;
    // The load pair: RaiseOnce is given both events whichever outcome arrives.
    ClientEvent<PluginAdPtr> _onAdLoadedEvent;
    ClientEvent<AdErrorPtr> _onAdFailedToLoadEvent;
    ClientEvent<AdErrorPtr> _onAdFailedToShowEvent;
    ClientEvent<const Tarnwick::Api::AdValue&, const ExtraParamsPtr&> _onAdPaidEvent;
    ClientEvent<> _onAdImpressionEvent;
    ClientEvent<> _onAdClickedEvent;
    ClientEvent<> _onAdClosedEvent;
    ClientEvent<const Reward&> _onUserEarnedRewardEvent;
};

}  // namespace Tarnwick::Core
