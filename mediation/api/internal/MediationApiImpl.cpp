/*
 * Runs placement loads over the session's controllers and keeps the mediation configuration fresh.
 * The three public loads share Load, which asks Mediation for a logic, wraps it in a banner or
 * full-screen session and attaches the caller's handlers before opening it. Open logics are
 * remembered weakly so that StopOpenLoads can stop them. After each load a configuration refresh
 * may start in the background, and its result goes out as an analytics event.
 */
#include "mediation/api/internal/MediationApiImpl.h"

#include <exception>

#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/engine/config/MediationConfigManager.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/logic/IControllerLogic.h"
#include "mediation/engine/session/MediationAdSession.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/results/SessionResult.h"
#include "mediation/engine/utils/Extensions.h"
#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Core::Api {
namespace {

// Sends the outcome of one configuration refresh. A response may add its country, a failure its
// reason, and the region value is -1 when there is no response.
void SendConfigResult(std::int64_t loadTime, const std::optional<ResponseData>& response, const std::string& reason) {
    const bool firstSend = !AdPrefs::AdConfigStatisticalHasSend();
    // The flag is stored as the first result goes out, so later results carry firstSend "false".
    if (firstSend) AdPrefs::SetAdConfigStatisticalSend();
    std::vector<Corvelle::Analysis::EventParameter> params{
        {"load_time", loadTime}, {"firstSend", std::string(firstSend ? "true" : "false")},
        {"isSuccess", std::string(response ? "true" : "false")}};
    if (response) {
        if (!response->ip_country.empty()) params.emplace_back("cc", response->ip_country);
    } else {
        const auto safe = Extensions::ToAnalysisEventValue(reason);
        // A reason with nothing left after conversion is omitted, not sent empty.
        if (!Extensions::IsNullOrEmpty(safe)) params.emplace_back("reason", *safe);
    }
    params.emplace_back("do_not_sell_region", static_cast<std::int64_t>(response ? response->do_not_sell_region : -1));
    Extension::Analytics::AnalysisModule::SendEvent("lib_ad_config_result", std::move(params));
}

}  // namespace

// Replaces the data of the session before; absent controllers leave an empty list. The indexes are
// injected into this object's own copy, and AdParameter later takes its AdStep from them.
void MediationApiImpl::SetSessionData(const std::optional<std::vector<MediationController>>& controllers,
                                      const AdsGlobalConfig& globalConfig) {
    _sessionControllers = controllers.value_or(std::vector<MediationController>{});
    _sessionAdsGlobalConfig = globalConfig;
    for (auto& controller : _sessionControllers) Extensions::InjectIndex(controller.ad);
}

AdsGlobalConfig MediationApiImpl::SessionAdsGlobalConfig() const {
    // The test provider, when set, is asked on each call and hides the session's value.
    if (TestAdsGlobalConfigProvider) return TestAdsGlobalConfigProvider();
    return _sessionAdsGlobalConfig;
}

MediationController MediationApiImpl::FindControllerForPlacementId(const std::string& placementId) const {
    if (TestMediationControllerProvider) {
        auto controller = TestMediationControllerProvider(placementId);
        // Controllers from the test provider have not passed through SetSessionData, so their
        // indexes are injected here.
        Extensions::InjectIndex(controller.ad);
        return controller;
    }
    // The first match wins if an id occurs twice. With no match a default controller is returned
    // instead of an error, so a caller has to compare the id, as Load does.
    for (const auto& controller : _sessionControllers) {
        if (controller.app_placement_id == placementId) return controller;
    }
    return {};
}

// Takes the app id of the first medium on the platform, in controller order, even if that id is
// empty; nullopt means that no medium uses the platform.
std::optional<std::string> MediationApiImpl::FindAppKeyForPlatform(Tarnwick::Api::Platform platform) const {
    for (const auto& controller : _sessionControllers) {
        for (const auto& medium : controller.ad) {
            if (medium.Platform() == platform) return medium.placement_app_id;
        }
    }
    return std::nullopt;
}

void MediationApiImpl::LogOnSessionResultCallback(const SessionResult& result) {
    // A success that carries no ad is logged as a failed load.
    const auto ad = result.Success() ? result.GetResult() : nullptr;
    if (!ad) {
        const auto error = result.GetError();
        L::Do("Out", "onAdFailedToLoad", result.ReqParam().get(), nullptr, 0, nullptr, error.get());
        return;
    }
    const auto adParam = ad->AdParam();
    L::Do("Out", "onAdLoaded", result.ReqParam().get(), adParam.get(), ad->GetValue());
}

// Common path of the three loads. The caller's handlers may be empty and are then not attached or
// called.
void MediationApiImpl::Load(const RequestParameterPtr& reqParam, bool banner, SingleLoadedHandler onRawSingleLoadedEvent,
                            SingleLoadedHandler onSingleLoadedEvent, SessionCallback onSessionCallback) {
    // Logs the outcome before the caller hears it, so the log line precedes whatever the caller
    // does next.
    auto callback = [onSessionCallback = std::move(onSessionCallback)](const SessionResult& result) {
        LogOnSessionResultCallback(result);
        if (onSessionCallback) onSessionCallback(result);
    };
    std::shared_ptr<IControllerLogic> logic;
    // A request whose controller belongs to another placement is not offered to Mediation; it ends
    // in the same failure as one for which no logic was provided.
    if (reqParam->Controller.app_placement_id == reqParam->PlacementId) {
        logic = Mediation::Instance().ProvideLogic(reqParam);
    }
    if (!logic) {
        // This failure is delivered before Load returns, so callers must be ready for the callback
        // during their own call.
        callback(SessionResult::WithFailed(MediationError::NoMatchedController, reqParam));
    } else {
        std::shared_ptr<MediationAdSession> session;
        if (banner) {
            session = BannerSession::Create(logic);
            // Raw loads are reported for banners; the full-screen entry points pass nullptr here.
            if (onRawSingleLoadedEvent) {
                session->OnRawSingleLoadedEvent().Add(
                    [handler = std::move(onRawSingleLoadedEvent)](MediationAdPtr ad) { handler(ad); });
            }
        } else {
            session = FullScreenSession::Create(logic);
        }
        if (onSingleLoadedEvent) {
            session->OnSingleLoadedEvent().Add(
                [handler = std::move(onSingleLoadedEvent)](MediationAdPtr ad) { handler(ad); });
        }
        session->OnSessionCallback().Add([callback](SessionResult result) { callback(result); });
        // Finished logics are dropped at each new load, which keeps the list from growing. The
        // weak pointers do not keep a logic alive.
        std::erase_if(_openLogics, [](const std::weak_ptr<IControllerLogic>& open) { return open.expired(); });
        _openLogics.push_back(logic);
        // Opened last, so an outcome raised during Open already finds its handlers and
        // StopOpenLoads can find the logic.
        session->Open();
    }
    // Reached after a failed match too, so such a load can still bring in a newer configuration.
    TryRefreshMediationConfig();
}

void MediationApiImpl::StopOpenLoads() {
    // The list is moved out first: a load started while a logic is being stopped joins the member
    // list and does not disturb this loop.
    auto open = std::move(_openLogics);
    _openLogics.clear();
    for (auto& weak : open) {
        if (auto logic = weak.lock()) logic->Stop();
    }
}

void MediationApiImpl::LoadBanner(const std::shared_ptr<BannerRequestParameter>& reqParam,
                                  SingleLoadedHandler onRawSingleLoadedEvent, SingleLoadedHandler onSingleLoadedEvent,
                                  SessionCallback onSessionCallback) {
    Load(reqParam, true, std::move(onRawSingleLoadedEvent), std::move(onSingleLoadedEvent),
         std::move(onSessionCallback));
}

void MediationApiImpl::LoadInterstitial(const RequestParameterPtr& reqParam, SingleLoadedHandler onSingleLoadedEvent,
                                        SessionCallback onSessionCallback) {
    Load(reqParam, false, nullptr, std::move(onSingleLoadedEvent), std::move(onSessionCallback));
}

void MediationApiImpl::LoadReward(const RequestParameterPtr& reqParam, SingleLoadedHandler onSingleLoadedEvent,
                                  SessionCallback onSessionCallback) {
    Load(reqParam, false, nullptr, std::move(onSingleLoadedEvent), std::move(onSessionCallback));
}

void MediationApiImpl::TryRefreshMediationConfig() {
    if (!MediationConfigManager::ShouldRefresh()) return;
    // The load does not wait for the refresh; the task is kept in a member and left to run by
    // itself.
    _refresh = RefreshMediationConfig();
    _refresh.Forget();
}

engine::Task<> MediationApiImpl::RefreshMediationConfig() {
    const auto start = GameTime::GetTimestamps();
    std::optional<ResponseData> response;
    // Stays "null" if the refresh returns no response without throwing.
    std::string reason = "null";
    try {
        response = co_await MediationConfigManager::RefreshControllerFromServer();
    } catch (const std::exception& e) {
        // A failed refresh ends here as a reason for the event, so the exception does not leave
        // the task.
        reason = e.what();
    }
    if (response && !Extensions::IsNullOrEmptyOrWhiteSpace(response->ip_country)) {
        // Current is checked because the refresh may end when there is no Mediation instance; the
        // result is sent all the same.
        if (auto* mediation = Mediation::Current()) mediation->SetCountryCode(response->ip_country);
    }
    // The load time covers the whole wait: a start at 1000 and an end at 1350 give 350.
    SendConfigResult(GameTime::GetTimestamps() - start, response, reason);
}

}  // namespace Tarnwick::Core::Api
