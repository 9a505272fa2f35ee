#include "mediation/api/clients/TimesFullScreenClient.h"

namespace Tarnwick::Core {

// At most one load outcome per client: after it, nobody hears a late one.
void TimesFullScreenClient::OnAdLoadedImpl(const std::string&, const PluginAdPtr& pluginAd) {
    RaiseOnce(_onAdLoadedEvent, _onAdFailedToLoadEvent, pluginAd);
}

void TimesFullScreenClient::OnAdFailedToLoadImpl(const std::string&, const AdErrorPtr& error) {
    RaiseOnce(_onAdFailedToLoadEvent, _onAdLoadedEvent, error);
}

void TimesFullScreenClient::OnAdFailedToShowImpl(const std::string& unitId, const AdErrorPtr& error) {
    _onAdFailedToShowEvent.Invoke(error);
    Destroy(unitId);
}

void TimesFullScreenClient::OnAdClosedImpl(const std::string& unitId) {
    _onAdClosedEvent.Invoke();
    Destroy(unitId);
}

}  // namespace Tarnwick::Core
