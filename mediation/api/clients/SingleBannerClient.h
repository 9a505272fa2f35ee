#pragma once
#include <map>
#include <memory>
#include <string>

#include "mediation/api/clients/BaseBannerClient.h"

namespace Tarnwick::Core {

// The one banner client of a format key (format, width and height), shared
// by every request of that key whatever its unit, for the life of the
// process. Each unit has one load listener and one watcher, the latest
// registered; they stay until replaced, since a banner reloads on its own.
class SingleBannerClient : public BaseBannerClient, public ISingleBannerClient {
public:
    explicit SingleBannerClient(Tarnwick::Api::Platform platform) : BaseBannerClient(platform) {}

    bool IsSingleClient() const override { return true; }

    void SetLoadCallback(const std::string& unitId, std::shared_ptr<ILoadCallback> callback) override;
    void StopLoad(const std::string&, const std::shared_ptr<ILoadCallback>&) override {}
    // A none watcher still marks the unit as watched: its revenue is reported.
    void StartWatch(const std::string& unitId, std::shared_ptr<IBannerCallback> callback) override;
    void StopWatch(const std::string&, const std::shared_ptr<IBannerCallback>&) override {}

protected:
    void OnAdBiddingSuccessImpl(const std::string&, const PluginAdPtr&) override {}
    void OnAdBiddingFailureImpl(const std::string&, const AdErrorPtr&) override {}
    void OnAdLoadedImpl(const std::string& unitId, const PluginAdPtr& pluginAd) override;
    void OnAdFailedToLoadImpl(const std::string& unitId, const AdErrorPtr& error) override;
    void OnAdImpressionImpl(const std::string& unitId) override;
    void OnAdPaidImpl(const std::string& unitId, const Tarnwick::Api::AdValue& value,
                      const ExtraParamsPtr& extraParams) override;
    void OnAdClickedImpl(const std::string& unitId) override;
    void OnBannerDetailOpenedImpl(const std::string& unitId) override;
    void OnBannerDetailClosedImpl(const std::string& unitId) override;

private:
    std::shared_ptr<ILoadCallback> Listener(const std::string& unitId) const;
    std::shared_ptr<IBannerCallback> Watcher(const std::string& unitId) const;

    std::map<std::string, std::shared_ptr<ILoadCallback>> _loadCallbacks;
    std::map<std::string, std::shared_ptr<IBannerCallback>> _eventCallbacks;
};

}  // namespace Tarnwick::Core
