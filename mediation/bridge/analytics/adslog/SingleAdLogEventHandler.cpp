/*
 * Logs the course of one ad request, from the request through bidding and fill to impression and
 * click or an error. The request step must come first: it sets the start time and completes the
 * base parameters that the later events copy. Later steps store their own times, from which the
 * durations of following events are computed. Once an ad is loaded, its show call leads to the
 * hooks for impression, click and show failure. The finished events go into the ad-log queue and
 * reach AnalysisModule when the queue runs them.
 */
#include "mediation/bridge/analytics/adslog/SingleAdLogEventHandler.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "mediation/api/ads/AbsFullScreenAd.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/bridge/analytics/Guarded.h"
#include "mediation/bridge/analytics/adslog/AdsLogAnalyticsExecutor.h"
#include "mediation/bridge/analytics/adslog/AdsLogEventHandler.h"
#include "mediation/engine/config/ConcurrentMode.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/utils/Extensions.h"
#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Extension::Analytics::AdsLog {

using Core::GameTime;
using Core::MediationAdPtr;
using Tarnwick::Api::Platform;

namespace {

// The ad must not be null; an ad without trigger data gives an empty scene.
std::string TriggerScene(const MediationAdPtr& ad) {
    const auto trigger = ad->TriggerData();
    return trigger ? trigger->Scene() : std::string();
}

}  // namespace

// Takes only what is the same for the whole run. The owner and its ReqParam must not be null. What
// belongs to the single request is added when the request event arrives.
SingleAdLogEventHandler::SingleAdLogEventHandler(std::shared_ptr<AdsLogEventHandler> owner)
    : _adsLogEventHandler(std::move(owner)) {
    const auto& reqParam = _adsLogEventHandler->ReqParam;
    _baseParameters.emplace_back("config_id", reqParam->Controller.conf_id);
    _baseParameters.emplace_back("ad_format", static_cast<std::int64_t>(reqParam->AdFormat));
    _baseParameters.emplace_back("load_method", static_cast<std::int64_t>(reqParam->Controller.concurrent));
    _baseParameters.emplace_back("placement_id", reqParam->PlacementId);
}

std::string SingleAdLogEventHandler::GetRequestId(const Core::Api::RequestParameter& reqParam,
                                                  const Core::Api::AdParameter& adParam) {
    // Request key "ab" with step 3 gives "ab_3", so the requests of one run share the prefix and
    // differ by step.
    return engine::Format("{0}_{1}", reqParam.RequestKey, adParam.AdStep);
}

// To be called once per handler: it appends to the base parameters, and a second call would put
// the same keys into every later event twice. The request and its ad parameter must not be null.
void SingleAdLogEventHandler::OnSingleRequestEvent(const Core::RequestPtr& request) {
    _adLogInfo.RequestTime = GameTime::GetTimestamps();
    const auto adParam = request->AdParam();
    const auto& reqParam = _adsLogEventHandler->ReqParam;
    _baseParameters.emplace_back("request_id", GetRequestId(*reqParam, *adParam));
    _baseParameters.emplace_back("platform", static_cast<std::int64_t>(adParam->Platform()));
    _baseParameters.emplace_back("step", static_cast<std::int64_t>(adParam->AdStep));
    _baseParameters.emplace_back("sdk_app_id", adParam->SdkAppID());
    _baseParameters.emplace_back("sdk_unit_id", adParam->SdkUnitId());
    if (!adParam->RequestType.empty()) _baseParameters.emplace_back("request_type", adParam->RequestType);

    // From here on a copy is extended, so the tier fields go out with the request event alone.
    auto parameters = _baseParameters;
    // Read at the time of the request, so the owner's configuration must be set before its groups
    // begin to request.
    const auto& csConf = _adsLogEventHandler->CsConf;
    if (csConf && csConf->CsPlatform == Platform::Admob && adParam->Platform() == Platform::Admob) {
        const auto& selected = csConf->OptimizedSelectCsPlatformRequests;
        const auto at = std::find(selected.begin(), selected.end(), adParam);
        // The order is the zero-based place among the selected requests: the third gives 2, and a
        // request that is not among them gives -1.
        const std::int64_t order = at == selected.end() ? -1 : static_cast<std::int64_t>(at - selected.begin());
        parameters.emplace_back("admob_cs_tier", static_cast<std::int64_t>(csConf->Level));
        parameters.emplace_back("cs_order", order);
    }
    SendEvent("adslog_request", std::move(parameters));
}

void SingleAdLogEventHandler::OnSingleBiddingSuccessEvent(const MediationAdPtr& mediationAd) {
    _adLogInfo.BiddingResponseTime = GameTime::GetTimestamps();
    auto parameters = _baseParameters;
    // With the request at 1000 and the bidding response at 1350 the duration is 350.
    parameters.emplace_back("duration", _adLogInfo.BiddingResponseTime - _adLogInfo.RequestTime);
    SendEvent("adslog_bidding_response", std::move(parameters));
    // The response is logged even without an ad; only the subscription below needs one.
    if (!mediationAd) return;

    // The callback holds its own copy of the base parameters instead of this handler, so it works
    // even after the handler is gone.
    mediationAd->OnBiddingCreativeRequestEvent().Add(
        [creative = _baseParameters](Core::RequestFacebookCreativeReason reason) {
            Guarded([&] {
                auto parameters = creative;
                switch (reason) {
                    case Core::RequestFacebookCreativeReason::WinBeforeWaiting:
                        parameters.emplace_back("request_opportunity", "win_before_waiting");
                        break;
                    case Core::RequestFacebookCreativeReason::AfterWaiting:
                        parameters.emplace_back("request_opportunity", "after_waiting");
                        break;
                    default:
                        // Thrown before the send, so an unknown reason produces no event.
                        throw std::invalid_argument("Unknown reason: " + std::to_string(static_cast<int>(reason)));
                }
                SendEvent("adslog_bidding_ad_request", std::move(parameters));
            });
        });
}

// The duration counts from the request for every error type, also for a failed show: a request at
// 1000 and a show failure at 9000 give 8000. A null error sends an empty message.
void SingleAdLogEventHandler::OnAdsError(AdsErrorType errorType, const Core::AdErrorPtr& errorClient) {
    auto parameters = _baseParameters;
    parameters.emplace_back("duration", GameTime::GetTimestamps() - _adLogInfo.RequestTime);
    parameters.emplace_back("err_type", static_cast<std::int64_t>(errorType));
    parameters.emplace_back("err_msg", errorClient ? Core::Extensions::ToAnalyticsErrorMessage(*errorClient) : std::string());
    SendEvent("adslog_error", std::move(parameters));
}

void SingleAdLogEventHandler::OnSingleLoadedEvent(const MediationAdPtr& mediationAd) {
    _adLogInfo.FillTime = GameTime::GetTimestamps();
    auto parameters = _baseParameters;
    // Counted from the request and not from the bidding response, so it includes the bidding time.
    parameters.emplace_back("duration", _adLogInfo.FillTime - _adLogInfo.RequestTime);
    SendEvent(AdsLogFilled, std::move(parameters), mediationAd);
    if (!mediationAd) return;

    // The ad may outlive the run; it holds this handler, never the reverse.
    std::weak_ptr<Core::IMediationAd> weakAd = mediationAd;
    // The ad's own event stores the callback below. A strong pointer to the ad in it would form a
    // cycle and keep the ad alive for good, hence the weak one.
    auto self = shared_from_this();
    // The flag lives on the heap so that copies of the callback share it. Only the first show call
    // attaches the hooks; a second set would log every impression and click twice. It is set
    // before the hooks are attached, so a failed attempt is not repeated.
    auto ran = std::make_shared<bool>(false);
    mediationAd->OnCallShowMethodEvent().Add([self, weakAd, ran] {
        if (*ran) return;
        *ran = true;
        if (auto ad = weakAd.lock()) Guarded([&] { self->OnCallShow(ad); });
    });
}

void SingleAdLogEventHandler::OnCallShow(const MediationAdPtr& ad) {
    auto* fullScreen = dynamic_cast<Core::AbsFullScreenAd*>(ad.get());
    // The cast gives null for an ad that is not full-screen, and the throw comes before any hook
    // is added.
    if (!fullScreen) throw std::invalid_argument("Only support interstitial and reward.");
    std::weak_ptr<Core::IMediationAd> weakAd = ad;
    auto self = shared_from_this();
    fullScreen->AddAdFailedToShowEvent([self](Core::AdErrorPtr error) {
        Guarded([&] { self->OnAdsError(AdsErrorType::ImpressionError, error); });
    });
    // The impression time stored here is what a later click measures from, and the fill time
    // stored at load is what the impression measures from. Filled at 2000 and shown at 7000 gives
    // a duration of 5000.
    fullScreen->AddAdImpressionEvent([self, weakAd] {
        const auto ad = weakAd.lock();
        if (!ad) return;
        Guarded([&] {
            auto& info = self->_adLogInfo;
            info.ImpressionTime = GameTime::GetTimestamps();
            auto parameters = self->_baseParameters;
            parameters.emplace_back("scene", TriggerScene(ad));
            parameters.emplace_back("duration", info.ImpressionTime - info.FillTime);
            // The "upward" field goes out only for runs in the CsMax mode.
            if (self->_adsLogEventHandler->ReqParam->Controller.Concurrent() == Core::ConcurrentMode::CsMax) {
                parameters.emplace_back("upward", static_cast<std::int64_t>(ad->ExtraData().MaxAdImpressionType4CsMax));
            }
            SendEvent(AdsLogImp, std::move(parameters), ad);
        });
    });
    fullScreen->AddAdClickedEvent([self, weakAd] {
        const auto ad = weakAd.lock();
        if (!ad) return;
        Guarded([&] {
            const auto& info = self->_adLogInfo;
            auto parameters = self->_baseParameters;
            parameters.emplace_back("scene", TriggerScene(ad));
            // A click that arrives before any impression has no start to measure from and reports
            // -1 instead of a duration counted from 0.
            parameters.emplace_back("duration", info.ImpressionTime > 0 ? GameTime::GetTimestamps() - info.ImpressionTime
                                                                        : std::int64_t{-1});
            SendEvent("adslog_click", std::move(parameters));
        });
    });
}

// Only the filled and impression events can carry a value, and only when the caller passes the ad.
// Facebook ads and values of zero or less go out without the field, so its absence does not mean
// that there was no fill.
void SingleAdLogEventHandler::SendEvent(const std::string& name, Parameters parameters, const MediationAdPtr& ad) {
    if ((name == AdsLogFilled || name == AdsLogImp) && ad) {
        const auto adParam = ad->AdParam();
        if (adParam && adParam->Platform() != Platform::Facebook && ad->GetValue() > 0) {
            parameters.emplace_back("filled_value", ad->GetValue());
        }
    }
    // Durations are already computed at this point, so waiting in the queue does not change them.
    // The lambda is mutable because it moves the parameters out when it runs, which also means it
    // can send them only once.
    AdAnalytics::AdsLog::AdsLogAnalyticsExecutor::Execute(
        [name, parameters = std::move(parameters)]() mutable { AnalysisModule::SendEvent(name, std::move(parameters)); });
}

// Sends just what the caller gives; being static, it has no base parameters to add.
void SingleAdLogEventHandler::SendLatencyEvent(std::vector<Corvelle::Analysis::EventParameter> parameters) {
    SendEvent(AdsLogLoadLatency, std::move(parameters));
}

}  // namespace Tarnwick::Extension::Analytics::AdsLog
