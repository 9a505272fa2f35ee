#include "mediation/api/clients/TimesBannerClient.h"

namespace Tarnwick::Core {

// One outcome of each kind per client: a late one reaches nobody.
void TimesBannerClient::OnAdBiddingSuccessImpl(const std::string&, const PluginAdPtr& pluginAd) {
    _onAdBiddingSuccessEvent.Invoke(pluginAd);
    _onAdBiddingSuccessEvent.Clear();
    _onAdBiddingFailureEvent.Clear();
}

void TimesBannerClient::OnAdBiddingFailureImpl(const std::string&, const AdErrorPtr& error) {
    _onAdBiddingFailureEvent.Invoke(error);
    _onAdBiddingSuccessEvent.Clear();
    _onAdBiddingFailureEvent.Clear();
}

void TimesBannerClient::OnAdLoadedImpl(const std::string&, const PluginAdPtr& pluginAd) {
    _onAdLoadedEvent.Invoke(pluginAd);
    _onAdLoadedEvent.Clear();
    _onAdFailedToLoadEvent.Clear();
}

void TimesBannerClient::OnAdFailedToLoadImpl(const std::string&, const AdErrorPtr& error) {
    _onAdFailedToLoadEvent.Invoke(error);
    _onAdLoadedEvent.Clear();
    _onAdFailedToLoadEvent.Clear();
}

void TimesBannerClient::OnAdPaidImpl(const std::string& unitId, const Tarnwick::Api::AdValue& value,
                                     const ExtraParamsPtr& extraParams) {
    _onAdPaidEvent.Invoke(value, extraParams);
    ReportPaid(unitId, value, extraParams);
}

}  // namespace Tarnwick::Core
