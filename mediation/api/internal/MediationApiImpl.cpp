#include "mediation/api/internal/MediationApiImpl.h"

#include <exception>

#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/engine/config/MediationConfigManager.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/results/SessionResult.h"
#include "mediation/engine/utils/Extensions.h"
#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Core::Api {
namespace {

void SendConfigResult(std::int64_t loadTime, const std::optional<ResponseData>& response, const std::string& reason) {
    const bool firstSend = !AdPrefs::AdConfigStatisticalHasSend();
    if (firstSend) AdPrefs::SetAdConfigStatisticalSend();
    std::vector<Corvelle::Analysis::EventParameter> params{
        {"load_time", loadTime}, {"firstSend", std::string(firstSend ? "true" : "false")},
        {"isSuccess", std::string(response ? "true" : "false")}};
    if (response) {
        if (!response->ip_country.empty()) params.emplace_back("cc", response->ip_country);
    } else {
        const auto safe = Extensions::ToAnalysisEventValue(reason);
        if (!Extensions::IsNullOrEmpty(safe)) params.emplace_back("reason", *safe);
    }
    params.emplace_back("do_not_sell_region", static_cast<std::int64_t>(response ? response->do_not_sell_region : -1));
    Extension::Analytics::AnalysisModule::SendEvent("lib_ad_config_result", std::move(params));
}

}  // namespace

void MediationApiImpl::SetSessionData(const std::optional<std::vector<MediationController>>& controllers,
                                      const AdsGlobalConfig& globalConfig) {
    _sessionControllers = controllers.value_or(std::vector<MediationController>{});
    _sessionAdsGlobalConfig = globalConfig;
    for (auto& controller : _sessionControllers) Extensions::InjectIndex(controller.ad);
}

MediationController MediationApiImpl::FindControllerForPlacementId(const std::string& placementId) const {
    for (const auto& controller : _sessionControllers) {
        if (controller.app_placement_id == placementId) return controller;
    }
    return {};
}

void MediationApiImpl::Load(const RequestParameterPtr& reqParam, const SessionCallback& onSessionCallback) {
    reqParam->Controller = FindControllerForPlacementId(reqParam->PlacementId);
    reqParam->AdsGlobalConfig = _sessionAdsGlobalConfig;
    // The decision logics that would run the placement come later; until
    // then every load ends as one without a controller.
    if (onSessionCallback) onSessionCallback(SessionResult::WithFailed(MediationError::NoMatchedController, reqParam));
    TryRefreshMediationConfig();
}

void MediationApiImpl::LoadBanner(const std::shared_ptr<BannerRequestParameter>& reqParam, SingleLoadedHandler,
                                  SingleLoadedHandler, SessionCallback onSessionCallback) {
    Load(reqParam, onSessionCallback);
}

void MediationApiImpl::LoadInterstitial(const RequestParameterPtr& reqParam, SingleLoadedHandler,
                                        SessionCallback onSessionCallback) {
    Load(reqParam, onSessionCallback);
}

void MediationApiImpl::LoadReward(const RequestParameterPtr& reqParam, SingleLoadedHandler,
                                  SessionCallback onSessionCallback) {
    Load(reqParam, onSessionCallback);
}

void MediationApiImpl::TryRefreshMediationConfig() {
    if (!MediationConfigManager::ShouldRefresh()) return;
    _refresh = RefreshMediationConfig();
    _refresh.Forget();
}

engine::Task<> MediationApiImpl::RefreshMediationConfig() {
    const auto start = GameTime::GetTimestamps();
    std::optional<ResponseData> response;
    std::string reason = "null";
    try {
        response = co_await MediationConfigManager::RefreshControllerFromServer();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (response && !Extensions::IsNullOrEmptyOrWhiteSpace(response->ip_country)) {
        if (auto* mediation = Mediation::Current()) mediation->SetCountryCode(response->ip_country);
    }
    SendConfigResult(GameTime::GetTimestamps() - start, response, reason);
}

}  // namespace Tarnwick::Core::Api
