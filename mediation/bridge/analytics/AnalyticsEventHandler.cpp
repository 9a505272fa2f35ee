/*
 * Turns the stages of an ad's life, from request to close, into analytics events named by format
 * and action. The stage methods gather their own parameters and hand them to SendEvent, which adds
 * the fields of the request, the ad and the SDK before AnalysisModule posts the event. A table
 * shared by all calls keeps the last request, trigger and impression time per format, and the next
 * full-screen trigger reports them. Impressions and clicks also pass through OnBiAdEvent, which
 * decides whether a second "bi_" event is due and finds the value bounds of a Facebook ad.
 */
#include "mediation/bridge/analytics/AnalyticsEventHandler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "mediation/api/AdCacheHolder.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/ads/AdFormatName.h"
#include "mediation/api/ads/ExtraParams.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/bridge/consent/UmpController.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/group/GroupCore.h"
#include "mediation/engine/group/IRequestGroup.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/request/IRequest.h"
#include "mediation/engine/tracking/FullscreenAdKilledHelper.h"
#include "mediation/engine/utils/Extensions.h"
#include "mediation/engine/utils/GameTime.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Extension::Analytics {

using Core::GameTime;
using Core::MediationAdPtr;
using Core::Api::RequestParameterPtr;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::AdValue;
using Tarnwick::Api::Platform;

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The length test must come first: the unsigned subtraction would wrap round for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsFullScreen(AdFormat format) { return format == AdFormat::Interstitial || format == AdFormat::Reward; }

AdFormat FormatOf(const MediationAdPtr& ad) {
    const auto reqParam = ad->ReqParam();
    // An ad without a request parameter counts as UnKnown, a format for which GenerateEventName
    // throws.
    return reqParam ? reqParam->AdFormat : AdFormat::UnKnown;
}

Platform PlatformOf(const Core::IMediationAd& ad) {
    const auto adParam = ad.AdParam();
    return adParam ? adParam->Platform() : Platform::CoreFramework;
}

std::string ImpressionScene(const MediationAdPtr& ad) {
    const auto trigger = ad->TriggerData();
    return trigger ? trigger->Scene() : std::string();
}

std::int64_t StorageTime(const MediationAdPtr& ad) { return GameTime::GetTimestamps() - ad->GetCreatedTime(); }
// Counted from GetCallShowTime(), not from the LastImpTime stored at the impression.
std::int64_t ImpressionTime(const MediationAdPtr& ad) { return GameTime::GetTimestamps() - ad->GetCallShowTime(); }

void AppendAll(AnalyticsEventHandler::Parameters& parameters, const AnalyticsEventHandler::Parameters& more) {
    parameters.insert(parameters.end(), more.begin(), more.end());
}

std::string ErrorText(const Core::AdErrorPtr& errorClient) {
    return errorClient ? Core::Extensions::ToAnalyticsErrorMessage(*errorClient) : std::string();
}

// The serving network of a MAX full-screen ad; its paid event carries its
// own network fields instead.
void AppendNetworkItems(const std::string& eventName, const MediationAdPtr& ad,
                        AnalyticsEventHandler::Parameters& parameters) {
    if (FormatOf(ad) == AdFormat::Banner || PlatformOf(*ad) != Platform::Applovin) return;
    // OnAdPaid adds the same three keys from its ExtraParams, so adding them here as well would
    // put them in the list twice.
    if (EndsWith(eventName, "_ad_paid")) return;
    const auto& extra = ad->ExtraData();
    if (!extra.NetworkId.empty()) parameters.emplace_back("network_id", extra.NetworkId);
    if (!extra.NetworkName.empty()) parameters.emplace_back("network_name", extra.NetworkName);
    if (!extra.NetworkPlacement.empty()) parameters.emplace_back("network_placement", extra.NetworkPlacement);
}

}  // namespace

const std::regex& AnalyticsEventHandler::EventNameAfterTriggerRegex() {
    // Matches the names from the trigger onwards, so SendEvent adds network and scene extras to
    // those but not to request, fill or failed events. "bi_ad_impression" and "bi_ad_click" match
    // too. Both display_fail spellings are needed because GenerateEventName uses one for rewards
    // and the other for the remaining formats. A new late-stage action must be listed here to get
    // the extras.
    static const std::regex pattern("^.*_ad_(trigger|show|display_faile|display_failed|paid|impression|click|over|closed)$");
    return pattern;
}

std::map<AdFormat, AdLastActionTime>& AnalyticsEventHandler::AdLastActionTimeDict() {
    static std::map<AdFormat, AdLastActionTime> dict{
        {AdFormat::Banner, {}}, {AdFormat::Interstitial, {}}, {AdFormat::Reward, {}}};
    return dict;
}

void AnalyticsEventHandler::Reset() {
    // Puts the times back to their defaults but keeps the map's entries.
    for (auto& [format, times] : AdLastActionTimeDict()) times = {};
}

std::string AnalyticsEventHandler::GenerateEventName(AdFormat adFormat, const std::string& action) {
    // Any other format throws before an event is built, so callers that derive the format from an
    // ad or loader depend on it being one of these three.
    if (adFormat != AdFormat::Banner && adFormat != AdFormat::Interstitial && adFormat != AdFormat::Reward) {
        throw std::invalid_argument("The adFormat [" + Tarnwick::Api::ToString(adFormat) + "] is not support.");
    }
    const std::string name = Core::AdFormatName::Name(adFormat) + "_ad_";
    // The reward event ends in "display_faile". EventNameAfterTriggerRegex matches this exact
    // text, so the two must change together.
    if (adFormat == AdFormat::Reward && action == "display_failed") return name + "display_faile";
    return name + action;
}

// Appends to the caller's parameters without looking for duplicates, so a caller must not pass a
// key that is added here for the same request or ad.
void AnalyticsEventHandler::SendEvent(const std::string& eventName, const RequestParameterPtr& reqParam,
                                      const MediationAdPtr& ad, Parameters parameters) {
    if (reqParam) {
        parameters.emplace_back("request_key", reqParam->RequestKey);
        parameters.emplace_back("placement_id", reqParam->PlacementId);
        // A controller equal to a default one means that none was found for the placement, so
        // there is no load method to report.
        if (!(reqParam->Controller == Core::MediationController{})) {
            parameters.emplace_back("load_method", static_cast<std::int64_t>(reqParam->Controller.concurrent));
            if (!reqParam->Controller.conf_id.empty()) parameters.emplace_back("conf_id", reqParam->Controller.conf_id);
        }
    }
    if (ad) {
        const auto adParam = ad->AdParam();
        // Unit, platform and step are sent even when the ad has no parameter: an empty id,
        // CoreFramework and step 0.
        parameters.emplace_back("unit_id", adParam ? adParam->SdkUnitId() : std::string());
        parameters.emplace_back("platform", static_cast<std::int64_t>(PlatformOf(*ad)));
        parameters.emplace_back("step", static_cast<std::int64_t>(adParam ? adParam->AdStep : 0));
        const bool trigger = EndsWith(eventName, "_ad_trigger");
        if (trigger) {
            // OnFullScreenTrigger passes no request parameter, so the block above was skipped and
            // these two fields come from the ad's own request instead.
            const auto adReq = ad->ReqParam();
            if (adReq) {
                parameters.emplace_back("load_method", static_cast<std::int64_t>(adReq->Controller.concurrent));
                if (!adReq->Controller.conf_id.empty()) parameters.emplace_back("conf_id", adReq->Controller.conf_id);
            }
        }
        if (std::regex_match(eventName, EventNameAfterTriggerRegex())) {
            AppendNetworkItems(eventName, ad, parameters);
            // OnFullScreenTrigger has already added the local extra parameters, because it must
            // send them even when there is no ad. The later events get them here.
            if (!trigger) {
                if (const auto triggerData = ad->TriggerData()) {
                    AppendAll(parameters, triggerData->LocalExtraParams().BuildDataForAnalytics());
                }
            }
        }
    }
    const auto* mediation = Core::Mediation::Current();
    parameters.emplace_back("app_id", mediation ? mediation->AppId() : std::string());
    parameters.emplace_back("sdk_vcode", SdkVersionCode);
    parameters.emplace_back("sdk_vname", SdkVersionName);
    // Must come before the move below, which would leave the helper an emptied list. Events sent
    // without a request parameter, such as the trigger, don't reach the helper.
    if (reqParam) Core::FullscreenAdKilledHelper::OnAdAnalyticsEventSend(reqParam->AdFormat, eventName, parameters);
    AnalysisModule::SendEvent(eventName, std::move(parameters));
}

void AnalyticsEventHandler::OnLoadAdSingle(AdFormat adFormat) {
    // Sends nothing; the stamp is read by the next full-screen trigger as last_req_time.
    AdLastActionTimeDict()[adFormat].LastReqTime = GameTime::GetTimestamps();
}

void AnalyticsEventHandler::OnAdRequest(const RequestParameterPtr& reqParam) {
    if (!reqParam) return;
    const auto name = GenerateEventName(reqParam->AdFormat, "request");
    Parameters parameters{{"request_scene", reqParam->GetScene()}};
    if (IsFullScreen(reqParam->AdFormat)) {
        parameters.emplace_back("cache", Aider::AdCacheHolder::GetInstance(reqParam->AdFormat)->GetCacheInfo());
    }
    // No ad exists yet, so the event carries no unit, platform or step.
    SendEvent(name, reqParam, nullptr, std::move(parameters));
}

void AnalyticsEventHandler::OnAdLoaded(const MediationAdPtr& ad, std::int64_t costTime) {
    if (!ad) return;
    const auto reqParam = ad->ReqParam();
    // Banners report neither fill nor failure from here, though their requests are reported by
    // OnAdRequest.
    if (!reqParam || reqParam->AdFormat == AdFormat::Banner) return;
    const auto name = GenerateEventName(reqParam->AdFormat, "fill");
    SendEvent(name, reqParam, ad, {{"request_scene", reqParam->GetScene()}, {"request_time", costTime}});
}

void AnalyticsEventHandler::OnAdLoadFailed(const RequestParameterPtr& reqParam, std::int64_t costTime,
                                           const Core::AdErrorPtr& errorClient) {
    if (!reqParam || reqParam->AdFormat == AdFormat::Banner) return;
    const auto name = GenerateEventName(reqParam->AdFormat, "failed");
    // The failure belongs to the whole load rather than to one unit, hence no ad is passed.
    SendEvent(name, reqParam, nullptr,
              {{"request_scene", reqParam->GetScene()},
               {"request_time", costTime},
               {"error_massage", ErrorText(errorClient)}});
}

void AnalyticsEventHandler::OnFullScreenTrigger(const std::string& cacheInfo, bool requesting,
                                                const std::shared_ptr<Core::TriggerData>& triggerData,
                                                const MediationAdPtr& ad) {
    if (!triggerData) return;
    const auto* loader = triggerData->AdLoader();
    const AdFormat format = loader ? loader->GetAdFormat() : AdFormat::UnKnown;
    const std::string placementId = loader ? loader->PlacementId() : std::string();
    // Built before the table is touched: a trigger without a loader has the format UnKnown and
    // throws here, leaving no stray entry in the map.
    const auto name = GenerateEventName(format, "trigger");

    auto& times = AdLastActionTimeDict()[format];
    // The old times are copied before the trigger time is overwritten, since "times" is a
    // reference. With triggers at 1000 and 1500, the second event reports last_trigger_time 1000,
    // not 1500.
    const auto lastReqTime = times.LastReqTime;
    const auto lastTriggerTime = times.LastTriggerTime;
    const auto lastImpTime = times.LastImpTime;
    times.LastTriggerTime = GameTime::GetTimestamps();

    Parameters parameters{{"cache", cacheInfo}, {"requesting", std::string(requesting ? "true" : "false")}};
    parameters.emplace_back("impression_scene", triggerData->Scene());
    if (ad) {
        const auto adReq = ad->ReqParam();
        // Added by hand, because SendEvent gets no request parameter for a trigger. The placement
        // comes from the loader, so it is known even without an ad.
        parameters.emplace_back("request_key", adReq ? adReq->RequestKey : std::string());
        parameters.emplace_back("placement_id", placementId);
        parameters.emplace_back("ad_storage_time", StorageTime(ad));
    } else {
        parameters.emplace_back("placement_id", placementId);
    }
    // A time of zero means the action has not happened since the last reset, and its key is left
    // out.
    if (lastReqTime > 0) parameters.emplace_back("last_req_time", lastReqTime);
    if (lastTriggerTime > 0) parameters.emplace_back("last_trigger_time", lastTriggerTime);
    if (lastImpTime > 0) parameters.emplace_back("last_imp_time", lastImpTime);
    const auto* mediation = Core::Mediation::Current();
    const bool initialComplete = mediation && mediation->IsInitialComplete();
    // Sent only while the mediation is absent or still initialising and consent doesn't allow
    // requests. Once initialisation is complete, consent isn't asked at all.
    if (!initialComplete && !UmpController::CanRequestAds()) parameters.emplace_back("UMP_not_allowed", "TRUE");
    AppendAll(parameters, triggerData->LocalExtraParams().BuildDataForAnalytics());
    // The null request parameter keeps request_key and placement_id from being added a second
    // time.
    SendEvent(name, nullptr, ad, std::move(parameters));
}

void AnalyticsEventHandler::OnAdShow(const MediationAdPtr& ad) {
    if (!ad) return;
    const auto name = GenerateEventName(FormatOf(ad), "show");
    SendEvent(name, ad->ReqParam(), ad, {{"impression_scene", ImpressionScene(ad)}, {"ad_storage_time", StorageTime(ad)}});
}

void AnalyticsEventHandler::OnAdDisplayFailed(const MediationAdPtr& ad, const Core::AdErrorPtr& errorClient) {
    if (!ad) return;
    const auto name = GenerateEventName(FormatOf(ad), "display_failed");
    SendEvent(name, ad->ReqParam(), ad,
              {{"impression_scene", ImpressionScene(ad)}, {"error_massage", ErrorText(errorClient)}});
}

void AnalyticsEventHandler::OnAdImpression(const MediationAdPtr& ad) {
    if (!ad) return;
    const auto format = FormatOf(ad);
    const auto name = GenerateEventName(format, "impression");
    const auto storageTime = StorageTime(ad);
    // Stamped for the next trigger's last_imp_time; this event doesn't report the earlier value.
    AdLastActionTimeDict()[format].LastImpTime = GameTime::GetTimestamps();
    SendEvent(name, ad->ReqParam(), ad, {{"impression_scene", ImpressionScene(ad)}, {"ad_storage_time", storageTime}});

    // The callback runs before OnBiAdEvent returns, if it runs at all, so capturing "this" doesn't
    // outlive the call.
    OnBiAdEvent(ad, [this, ad, format](Platform platform, const std::optional<std::string>& higherUnitId,
                                       double higherValue, const std::optional<std::string>& lowerUnitId,
                                       double lowerValue) {
        Parameters parameters{{"impression_scene", ImpressionScene(ad)},
                              {"ad_storage_time", StorageTime(ad)},
                              {"ad_style", static_cast<std::int64_t>(format)}};
        if (platform == Platform::Facebook) {
            // The estimated value goes to AdPaidEvent, while the paid analytics event that follows
            // carries a revenue of -1 and no network extras. Both precede "bi_ad_impression".
            OnUacCalled4FBBid(ad, higherValue, lowerValue);
            OnAdPaid(ad, AdValue{-1, "USD"}, nullptr);
            // A missing bound is sent as a word: "highest" when no unit was found above the ad,
            // "lowest" when none was found below.
            parameters.emplace_back("value_higher", higherUnitId.value_or("highest"));
            parameters.emplace_back("value_lower", lowerUnitId.value_or("lowest"));
        }
        SendEvent("bi_ad_impression", ad->ReqParam(), ad, std::move(parameters));
    });
}

void AnalyticsEventHandler::OnAdClick(const MediationAdPtr& ad) {
    if (!ad) return;
    const auto format = FormatOf(ad);
    const auto name = GenerateEventName(format, "click");
    SendEvent(name, ad->ReqParam(), ad, {{"impression_scene", ImpressionScene(ad)}, {"impression_time", ImpressionTime(ad)}});

    // The two value bounds are ignored, as a click brings no revenue estimate; only the unit ids
    // are reported.
    OnBiAdEvent(ad, [ad, format](Platform platform, const std::optional<std::string>& higherUnitId, double,
                                 const std::optional<std::string>& lowerUnitId, double) {
        Parameters parameters{{"impression_scene", ImpressionScene(ad)},
                              {"impression_time", ImpressionTime(ad)},
                              {"ad_style", static_cast<std::int64_t>(format)}};
        if (platform == Platform::Facebook) {
            parameters.emplace_back("value_higher", higherUnitId.value_or("highest"));
            parameters.emplace_back("value_lower", lowerUnitId.value_or("lowest"));
        }
        SendEvent("bi_ad_click", ad->ReqParam(), ad, std::move(parameters));
    });
}

void AnalyticsEventHandler::OnAdPaid(const MediationAdPtr& ad, const AdValue& adValue,
                                     const std::shared_ptr<const Core::ExtraParams>& extraParams) {
    if (!ad) return;
    const auto name = GenerateEventName(FormatOf(ad), "paid");
    Parameters parameters{{"impression_scene", ImpressionScene(ad)},
                          {"revenue", adValue.Value},
                          {"currency", adValue.CurrencyCode.empty() ? std::string("unknown") : adValue.CurrencyCode}};
    const auto platform = PlatformOf(*ad);
    if (extraParams && platform == Platform::Applovin) {
        // Sent whenever the extras are present on Applovin, whereas the name and placement are
        // left out when empty.
        parameters.emplace_back("network_id", std::to_string(extraParams->NetworkId(platform)));
        const auto networkName = extraParams->NetworkName().value_or("");
        if (!networkName.empty()) parameters.emplace_back("network_name", networkName);
        const auto networkPlacement = extraParams->NetworkPlacement().value_or("");
        if (!networkPlacement.empty()) parameters.emplace_back("network_placement", networkPlacement);
    }
    SendEvent(name, ad->ReqParam(), ad, std::move(parameters));
}

void AnalyticsEventHandler::OnRewardOver(const MediationAdPtr& ad, bool hadGotReward) {
    if (!ad) return;
    const auto name = GenerateEventName(FormatOf(ad), "over");
    SendEvent(name, ad->ReqParam(), ad,
              {{"impression_scene", ImpressionScene(ad)},
               {"impression_time", ImpressionTime(ad)},
               {"rewarded", std::string(hadGotReward ? "True" : "False")}});
}

void AnalyticsEventHandler::OnAdClose(const MediationAdPtr& ad) {
    if (!ad) return;
    const auto name = GenerateEventName(FormatOf(ad), "closed");
    SendEvent(name, ad->ReqParam(), ad, {{"impression_scene", ImpressionScene(ad)}, {"impression_time", ImpressionTime(ad)}});
}

// Calls back at most once and before returning. Admob gets no bounds, Facebook gets the units
// found above and below it, and other platforms get no call. The controller's Concurrent() value
// must also pass IsCsV10Plus.
void AnalyticsEventHandler::OnBiAdEvent(const MediationAdPtr& ad, const BiCallback& callback) {
    if (!ad || !callback) return;
    const auto reqParam = ad->ReqParam();
    const auto adParam = ad->AdParam();
    if (!reqParam || !adParam || !Core::Utils2::IsCsV10Plus(reqParam->Controller.Concurrent())) return;
    const auto platform = adParam->Platform();
    if (platform == Platform::Admob) {
        // Nothing is searched for here: absent ids and -1 stand for "no bound", and both callbacks
        // in this class use the bounds only for Facebook.
        callback(Platform::Admob, std::nullopt, -1, std::nullopt, -1);
        return;
    }
    if (platform != Platform::Facebook) return;

    // Matches the controller's entry for the ad's own unit, which must be among the candidates
    // together with the Admob units.
    const auto isOwn = [&](const Core::PlatformMedium& medium) {
        return medium.Platform() == platform && medium.placement_id == adParam->SdkUnitId();
    };
    std::vector<Core::PlatformMedium> candidates;
    // With the switch at NONE, only Admob units requested by the ad's own group count; otherwise
    // all Admob units of the controller do. If the controller lists Admob A and B and Facebook F,
    // and the group requested A and F, the candidates are A and F here but A, B and F in the other
    // branch.
    if (reqParam->AdsGlobalConfig.AdxSwitch() == Core::AdxSwitch::NONE) {
        const auto request = ad->Request();
        const auto* group = request ? request->RequestGroup() : nullptr;
        if (group && !group->Requests().empty()) {
            std::vector<std::pair<Platform, std::string>> targets;
            for (const auto& groupRequest : group->Requests()) {
                if (groupRequest && groupRequest->Platform() == Platform::Admob) {
                    targets.emplace_back(groupRequest->Platform(), groupRequest->SdkUnitId());
                }
            }
            // The loop runs over the controller's list because the search needs its full entries,
            // of which the group's requests supply only platform and unit id.
            for (const auto& medium : reqParam->Controller.ad) {
                const bool targeted = std::find(targets.begin(), targets.end(),
                                                std::make_pair(medium.Platform(), medium.placement_id)) != targets.end();
                if (isOwn(medium) || targeted) candidates.push_back(medium);
            }
        }
    } else {
        for (const auto& medium : reqParam->Controller.ad) {
            if (medium.Platform() == Platform::Admob || isOwn(medium)) candidates.push_back(medium);
        }
    }
    // The candidates may be empty, for instance when the group is gone; the callback still runs
    // with whatever bounds the search returns.
    const auto scope = Core::GroupCore::FindFbValueScope(candidates, ad);
    callback(Platform::Facebook, scope.UpperUnitId, scope.UpperEcpm, scope.LowerUnitId, scope.LowerEcpm);
}

// Estimates from the bounds, where a negative one means it is missing. Bounds 4 and 2 give (1.5 +
// 4) * 0.5 = 2.75, returned as 2750. Only an upper bound of 4 gives 2, so 2000; only a lower bound
// of 2 gives 4.25, so 4250.
std::int64_t AnalyticsEventHandler::EstimateFbRevenue(double higherValue, double lowerValue, double unitEcpm) {
    const double h = higherValue;
    const double l = lowerValue;
    double v = 0;
    if (h > 0 && l > 0) {
        v = (0.75 * l + h) * 0.5;
    } else if (h > 0 && l < 0) {
        v = 0.5 * h;
    } else if (h < 0 && l > 0) {
        // The same result as the first formula with an upper bound of 3.5 times the lower one. The
        // branch above equals that formula with a lower bound of 0.
        v = 2.125 * l;
    }
    // Reached with both bounds missing and also when either is exactly 0, since the branches need
    // strict signs. A unit value of 1.2 then gives 1200, and a negative one is raised to 0 below.
    if (!(v > 0)) v = unitEcpm;
    // The default rounding mode rounds halves to even.
    return static_cast<std::int64_t>(std::nearbyint(std::max(v, 0.0) * 1000));
}

void AnalyticsEventHandler::OnUacCalled4FBBid(const MediationAdPtr& ad, double higherValue, double lowerValue) {
    const auto adParam = ad->AdParam();
    const auto reqParam = ad->ReqParam();
    // Returning here skips only the estimate; OnAdImpression goes on to send its paid and "bi_"
    // events.
    if (!adParam || !reqParam) return;
    // The unit's own eCPM is merely the fallback for when the bounds yield nothing.
    const auto value = EstimateFbRevenue(higherValue, lowerValue, adParam->ECpm());
    Tarnwick::Api::VesmerMediation::Instance().AdPaidEvent(adParam->SdkUnitId(), reqParam->AdFormat, Platform::Facebook,
                                                           AdValue{value, "USD"}, std::nullopt);
}

}  // namespace Tarnwick::Extension::Analytics
