/*
 * Keeps one load listener and one watcher per unit id and passes the base client's main-thread
 * notices on to them. Load outcomes go to the listener, while impressions, clicks, detail changes
 * and payments go to the watcher. Delivery removes neither, so the same pair hears every later
 * reload of its unit.
 */
#include "mediation/api/clients/SingleBannerClient.h"

#include "core/threading/MainThreadContext.h"

namespace Tarnwick::Core {

using Plinthar::GameServices::MainThreadContext;

void SingleBannerClient::SetLoadCallback(const std::string& unitId, std::shared_ptr<ILoadCallback> callback) {
    MainThreadContext::CheckMainThread();
    // Assignment replaces the earlier listener: after A and then B register for one unit, only B
    // hears its next load.
    _loadCallbacks[unitId] = std::move(callback);
}

void SingleBannerClient::StartWatch(const std::string& unitId, std::shared_ptr<IBannerCallback> callback) {
    MainThreadContext::CheckMainThread();
    _eventCallbacks[unitId] = std::move(callback);
}

// Returns a shared copy, so a listener that registers its replacement while being called stays
// alive until its call ends.
std::shared_ptr<ILoadCallback> SingleBannerClient::Listener(const std::string& unitId) const {
    auto it = _loadCallbacks.find(unitId);
    return it == _loadCallbacks.end() ? nullptr : it->second;
}

std::shared_ptr<IBannerCallback> SingleBannerClient::Watcher(const std::string& unitId) const {
    auto it = _eventCallbacks.find(unitId);
    return it == _eventCallbacks.end() ? nullptr : it->second;
}

void SingleBannerClient::OnAdLoadedImpl(const std::string& unitId, const PluginAdPtr& pluginAd) {
    if (auto listener = Listener(unitId)) listener->OnLoadSuccess(pluginAd);
}

void SingleBannerClient::OnAdFailedToLoadImpl(const std::string& unitId, const AdErrorPtr& error) {
    if (auto listener = Listener(unitId)) listener->OnLoadFailed(error);
}

void SingleBannerClient::OnAdImpressionImpl(const std::string& unitId) {
    if (auto watcher = Watcher(unitId)) watcher->OnAdImpression();
}

void SingleBannerClient::OnAdClickedImpl(const std::string& unitId) {
    if (auto watcher = Watcher(unitId)) watcher->OnAdClicked();
}

void SingleBannerClient::OnBannerDetailOpenedImpl(const std::string& unitId) {
    if (auto watcher = Watcher(unitId)) watcher->OnAdDetailOpened();
}

void SingleBannerClient::OnBannerDetailClosedImpl(const std::string& unitId) {
    if (auto watcher = Watcher(unitId)) watcher->OnAdDetailClosed();
}

void SingleBannerClient::OnAdPaidImpl(const std::string& unitId, const Tarnwick::Api::AdValue& value,
                                      const ExtraParamsPtr& extraParams) {
    // Only a unit that was ever shown has an entry.
    auto it = _eventCallbacks.find(unitId);
    // A missing entry ends here without a report, whereas an entry holding null skips only the
    // watcher call below and still reaches ReportPaid.
    if (it == _eventCallbacks.end()) return;
    if (auto watcher = it->second) watcher->OnAdPaid(value, extraParams);
    ReportPaid(unitId, value, extraParams);
}

}  // namespace Tarnwick::Core
