#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mediation/api/clients/BaseFullscreenClient.h"

namespace Tarnwick::Core {

// The one full-screen client of a format key, shared by every request of
// that format whatever its unit, for the life of the process. Each outcome
// goes to the listeners or watchers registered for the unit it concerns; a
// load outcome reaches those registered at that moment, once, and a close or
// a failed show drops the unit's watchers.
class SingleFullScreenClient : public BaseFullscreenClient, public ISingleFullScreenClient {
public:
    SingleFullScreenClient(Tarnwick::Api::AdFormat adFormat, Tarnwick::Api::Platform platform)
        : BaseFullscreenClient(adFormat, platform) {}

    bool IsSingleClient() const override { return true; }
    PluginAdPtr GetPluginAd(const std::string& unitId) const override;

    void SetLoadCallback(const std::string& unitId, std::shared_ptr<ILoadCallback> callback) override;
    void StopLoad(const std::string& unitId, const std::shared_ptr<ILoadCallback>& callback) override;
    void StartWatch(const std::string& unitId, std::shared_ptr<IFullScreenCallback> callback) override;
    void StopWatch(const std::string& unitId, const std::shared_ptr<IFullScreenCallback>& callback) override;

protected:
    void OnAdBiddingSuccessImpl(const std::string&, const PluginAdPtr&) override {}
    void OnAdBiddingFailureImpl(const std::string&, const AdErrorPtr&) override {}
    void OnAdLoadedImpl(const std::string& unitId, const PluginAdPtr& pluginAd) override;
    void OnAdFailedToLoadImpl(const std::string& unitId, const AdErrorPtr& error) override;
    void OnAdFailedToShowImpl(const std::string& unitId, const AdErrorPtr& error) override;
    void OnAdImpressionImpl(const std::string& unitId) override;
    void OnAdPaidImpl(const std::string& unitId, const Tarnwick::Api::AdValue& value,
                      const ExtraParamsPtr& extraParams) override;
    void OnAdClickedImpl(const std::string& unitId) override;
    void OnUserEarnedRewardImpl(const std::string& unitId, const Reward& reward) override;
    void OnAdClosedImpl(const std::string& unitId) override;

private:
    // The unit's list taken out of `lists` (empty when it had none).
    template <typename T>
    static std::vector<std::shared_ptr<T>> TakeOut(std::map<std::string, std::vector<std::shared_ptr<T>>>& lists,
                                                   const std::string& unitId);
    // A copy of the unit's watchers: a watcher may stop watching while it
    // is told.
    std::vector<std::shared_ptr<IFullScreenCallback>> Watchers(const std::string& unitId) const;

    std::map<std::string, std::vector<std::shared_ptr<ILoadCallback>>> _loadCallbacks;
    std::map<std::string, std::vector<std::shared_ptr<IFullScreenCallback>>> _eventCallbacks;
    std::map<std::string, PluginAdPtr> _pluginAds;
};

}  // namespace Tarnwick::Core
