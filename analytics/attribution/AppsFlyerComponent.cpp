/*
 * Turns the AppsFlyer SDK's conversion callbacks into an analytics event and a campaign result. A
 * success is parsed, sent as "appsflyer_deeplink" and passed on through CampaignExtensions; a
 * failure passes on no campaign. Subscribers to OnCampaignEvent receive the result, and
 * CheckCampaign asks for the cached one through the same route. The two app-open callbacks only
 * log.
 */
#include "analytics/attribution/AppsFlyerComponent.h"

#include "analytics/PlatformLoggers.h"
#include "analytics/android/HttpUtils.h"
#include "core/analysis/IAnalysis.h"
#include "core/runtime/GameContext.h"

namespace Corvelle::Analysis {
namespace {

using Plinthar::GameServices::LogLevel;

void Log(const std::string& msg, LogLevel level) { PlatformLoggers::AppsFlyer()->Log("|[Attribution]:" + msg, level); }

}  // namespace

// Null when nobody has subscribed. The returned function captures this component, which must
// outlive it.
CampaignCallback AppsFlyerComponent::Callbacks() {
    if (OnCampaignEvent.Empty()) return nullptr;
    return [this](const CampaignObj& obj) { OnCampaignEvent.Invoke(obj); };
}

void AppsFlyerComponent::onConversionDataSuccess(const std::string& conversionData) {
    Log("onConversionDataSuccess: " + conversionData, LogLevel::Debug);
    auto data = platform::sdk::AppsFlyer::CallbackStringToDictionary(conversionData);
    std::vector<EventParameter> parameters;
    std::optional<std::string> campaign;
    // Each of these keys is sent in every event; one that is missing or has no value is sent as
    // the text "null".
    for (const char* key : {"adgroup", "adset", "af_cpi", "af_status", "agency", "campaign", "cost_cents_USD",
                            "install_time", "match_type", "media_source", "orig_cost"}) {
        auto it = data.find(key);
        auto value = it == data.end() ? std::nullopt : it->second;
        std::string text = value.value_or("null");
        if (std::string(key) == "campaign") {
            // Taken before the cut and without the "null" text, so an absent campaign stays absent
            // for the subscribers.
            campaign = value;
            // Cut like every campaign parameter; the campaign itself is kept whole.
            text = HttpUtils::SubMaxLength(text, 100);
        }
        parameters.emplace_back(key, text);
    }
    if (auto* analysis = Plinthar::GameServices::GameContext::Resolve<IAnalysis>()) {
        analysis->SendEvent("appsflyer_deeplink", false, parameters);
    }
    // With no subscribers, a successful result goes no further than the event above.
    if (auto callbacks = Callbacks()) CampaignExtensions::Return(callbacks, AttributionPlatform::AppsFlyer, campaign);
}

void AppsFlyerComponent::onConversionDataFail(const std::string& error) {
    CampaignExtensions::Return(Callbacks(), AttributionPlatform::AppsFlyer, std::nullopt);
    Log("onConversionDataFail:" + error, LogLevel::Info);
}

void AppsFlyerComponent::onAppOpenAttribution(const std::string& attributionData) {
    Log("onAppOpenAttribution: This method was replaced by UDL. This is a fake call." + attributionData, LogLevel::Info);
}

void AppsFlyerComponent::onAppOpenAttributionFailure(const std::string& error) {
    Log("onAppOpenAttributionFailure: This method was replaced by UDL. This is a fake call." + error, LogLevel::Info);
}

void AppsFlyerComponent::CheckCampaign() { CampaignExtensions::Cached(Callbacks(), AttributionPlatform::AppsFlyer); }

}  // namespace Corvelle::Analysis
