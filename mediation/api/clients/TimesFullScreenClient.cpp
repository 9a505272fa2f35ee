#include "mediation/api/clients/TimesFullScreenClient.h"

namespace Tarnwick::Core {

// At most one load outcome per client: after it, nobody hears a late one.
void TimesFullScreenClient::OnAdLoadedImpl(const std::string&, const PluginAdPtr& pluginAd) {
    _onAdLoadedEvent.Invoke(pluginAd);
    _onAdLoadedEvent.Clear();
    _onAdFailedToLoadEvent.Clear();
}

void TimesFullScreenClient::OnAdFailedToLoadImpl(const std::string&, const AdErrorPtr& error) {
    _onAdFailedToLoadEvent.Invoke(error);
    _onAdLoadedEvent.Clear();
    _onAdFailedToLoadEvent.Clear();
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
