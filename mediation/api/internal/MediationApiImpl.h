#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "mediation/api/internal/IMediationApi.h"
#include "mediation/engine/config/AdsGlobalConfig.h"
#include "mediation/engine/config/MediationController.h"
#include "mediation/engine/config/Response.h"

namespace Tarnwick::Core::Api {

// The internal API in force when no delegate is set: it holds the
// configuration of this run and refreshes the server's one for the next.
// Loads fail with "no matched controller" until the decision logics are
// built. Main thread.
class MediationApiImpl : public IMediationApi {
public:
    void SetSessionData(const std::optional<std::vector<MediationController>>& controllers,
                        const AdsGlobalConfig& globalConfig);
    const std::vector<MediationController>& SessionControllers() const { return _sessionControllers; }
    const AdsGlobalConfig& SessionAdsGlobalConfig() const { return _sessionAdsGlobalConfig; }
    // The placement's controller; an empty one when there is none.
    MediationController FindControllerForPlacementId(const std::string& placementId) const;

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

private:
    void Load(const RequestParameterPtr& reqParam, const SessionCallback& onSessionCallback);
    static engine::Task<> RefreshMediationConfig();

    std::vector<MediationController> _sessionControllers;
    AdsGlobalConfig _sessionAdsGlobalConfig;
    engine::Task<> _refresh;
};

}  // namespace Tarnwick::Core::Api
