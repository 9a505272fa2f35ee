/*
 * Forwards the base class's banner callbacks to the client's events. Bidding and load outcomes go
 * through RaiseOnce as success and failure pairs, while revenue is both raised and reported.
 */
#include "mediation/api/clients/TimesBannerClient.h"

namespace Tarnwick::Core {

// One outcome of each pair per client: a late one reaches nobody.
void TimesBannerClient::OnAdBiddingSuccessImpl(const std::string&, const PluginAdPtr& pluginAd) {
    RaiseOnce(_onAdBiddingSuccessEvent, _onAdBiddingFailureEvent, pluginAd);
}

// The event to raise comes first and its rival second, the reverse of the success case.
void TimesBannerClient::OnAdBiddingFailureImpl(const std::string&, const AdErrorPtr& error) {
    RaiseOnce(_onAdBiddingFailureEvent, _onAdBiddingSuccessEvent, error);
}

void TimesBannerClient::OnAdLoadedImpl(const std::string&, const PluginAdPtr& pluginAd) {
    // Load has its own pair, apart from the bidding one.
    RaiseOnce(_onAdLoadedEvent, _onAdFailedToLoadEvent, pluginAd);
}

void TimesBannerClient::OnAdFailedToLoadImpl(const std::string&, const AdErrorPtr& error) {
    RaiseOnce(_onAdFailedToLoadEvent, _onAdLoadedEvent, error);
}

void TimesBannerClient::OnAdPaidImpl(const std::string& unitId, const Tarnwick::Api::AdValue& value,
                                     const ExtraParamsPtr& extraParams) {
    // Listeners hear of the revenue before it is reported.
    _onAdPaidEvent.Invoke(value, extraParams);
    ReportPaid(unitId, value, extraParams);
}

}  // namespace Tarnwick::Core
