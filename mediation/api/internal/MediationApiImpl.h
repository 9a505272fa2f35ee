#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "mediation/api/internal/IMediationApi.h"
#include "mediation/engine/config/AdsGlobalConfig.h"
#include "mediation/engine/config/MediationController.h"
#include "mediation/engine/config/Response.h"

namespace Tarnwick::Core {
class IControllerLogic;
}

namespace Tarnwick::Core::Api {

// The internal API in force when no delegate is set: it holds the
// configuration of this run, opens one session per load over the logic the
// placement's controller selects, and refreshes the server's configuration
// for the next run. Main thread.
class MediationApiImpl : public IMediationApi {
public:
    // Tests replace the configuration with these.
    std::function<MediationController(const std::string& placementId)> TestMediationControllerProvider;
    std::function<AdsGlobalConfig()> TestAdsGlobalConfigProvider;

    // No controllers counts as none; every controller's units get their
    // positions.
    void SetSessionData(const std::optional<std::vector<MediationController>>& controllers,
                        const AdsGlobalConfig& globalConfig);
    const std::vector<MediationController>& SessionControllers() const { return _sessionControllers; }
    // The test provider's, else this run's.
    AdsGlobalConfig SessionAdsGlobalConfig() const;
    // The test provider's (units indexed), else the first of this run's
    // whose placement id is exactly `placementId`, else an empty one.
    MediationController FindControllerForPlacementId(const std::string& placementId) const;
    // The network app id of the first unit of that platform in any
    // controller; none when no unit has it.
    std::optional<std::string> FindAppKeyForPlatform(Tarnwick::Api::Platform platform) const;

    void LoadBanner(const std::shared_ptr<BannerRequestParameter>& reqParam, SingleLoadedHandler onRawSingleLoadedEvent,
                    SingleLoadedHandler onSingleLoadedEvent, SessionCallback onSessionCallback) override;
    void LoadInterstitial(const RequestParameterPtr& reqParam, SingleLoadedHandler onSingleLoadedEvent,
                          SessionCallback onSessionCallback) override;
    void LoadReward(const RequestParameterPtr& reqParam, SingleLoadedHandler onSingleLoadedEvent,
                    SessionCallback onSessionCallback) override;

    // Starts a download when one is due and reports it as
    // "lib_ad_config_result"; the answer's country becomes the mediation's.
    void TryRefreshMediationConfig();
    // The last download started here (tests wait for it).
    const engine::Task<>& RefreshTask() const { return _refresh; }
    // Stops the loads still running: their groups start no further request,
    // whose units' platform clients go with the run. Main thread.
    void StopOpenLoads();

private:
    // A load whose request found no controller of its placement fails
    // with 20000 and asks no network; every load then checks for a refresh.
    void Load(const RequestParameterPtr& reqParam, bool banner, SingleLoadedHandler onRawSingleLoadedEvent,
              SingleLoadedHandler onSingleLoadedEvent, SessionCallback onSessionCallback);
    static void LogOnSessionResultCallback(const SessionResult& result);
    static engine::Task<> RefreshMediationConfig();

    std::vector<MediationController> _sessionControllers;
    AdsGlobalConfig _sessionAdsGlobalConfig;
    engine::Task<> _refresh;
    std::vector<std::weak_ptr<IControllerLogic>> _openLogics;
};

}  // namespace Tarnwick::Core::Api
