/*
 * Brings campaigns from the Facebook SDK's deferred app link into attribution and sends ad revenue
 * and purchases to that SDK. Initialization awaits the SDK; on success the link is requested and
 * the module's tracking events are hooked up, while a failed start does neither. The link's answer
 * arrives in a callback, is taken apart by ParseUri and goes to CampaignExtensions, which decides
 * whether it is stored. A shared alive flag guards the code that runs after a wait. A second,
 * smaller service only starts the Meta install-referrer lookup.
 */
#include "analytics/attribution/FacebookCampaignService.h"

#include <stdexcept>

#include "analytics/AttributeModule.h"
#include "analytics/PlatformLoggers.h"
#include "analytics/android/HttpUtils.h"
#include "analytics/services/FacebookUtils.h"
#include "core/runtime/GameContext.h"
#include "engine/core/Format.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/ReferrerClasses.h"
#include "platform/sdk/FacebookSdk.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::InitResult;
using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;

namespace {

bool SchemeChar(char c, bool first) {
    bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return alpha;
    return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

FacebookCampaignService::UriParts FacebookCampaignService::ParseUri(const std::string& text) {
    auto colon = text.find(':');
    bool schemeOk = colon != std::string::npos && colon > 0;
    // The first character must be a letter, so "1a:x" is refused while "android-app:x" passes.
    for (std::size_t i = 0; schemeOk && i < colon; ++i) schemeOk = SchemeChar(text[i], i == 0);
    if (!schemeOk) throw std::invalid_argument("Invalid URI: The format of the URI could not be determined.");
    for (char c : text) {
        // The cast matters: UTF-8 bytes above 127 can be negative as plain char and would
        // otherwise count as blanks.
        if (static_cast<unsigned char>(c) <= ' ') throw std::invalid_argument("Invalid URI: The URI contains a blank.");
    }
    UriParts parts;
    parts.Scheme = text.substr(0, colon);
    std::string rest = text.substr(colon + 1);
    // The fragment goes first, so a question mark inside it is not taken for the start of the
    // query.
    if (auto hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
    // The query is cut before the host is read; otherwise "//authority?campaign=a", which has no
    // path, would give a host with the query attached.
    if (auto q = rest.find('?'); q != std::string::npos) {
        parts.Query = rest.substr(q);
        rest.resize(q);
    }
    if (rest.rfind("//", 0) == 0) {
        auto authority = rest.substr(2, rest.find('/', 2) == std::string::npos ? std::string::npos : rest.find('/', 2) - 2);
        // Drops user info and then the port: "user@host:80" becomes "host". The order matters, as
        // user info can contain a colon of its own.
        if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
        if (auto port = authority.find(':'); port != std::string::npos) authority.resize(port);
        parts.Host = authority;
    }
    return parts;
}

void FacebookCampaignService::Log(const std::string& msg, LogLevel level) {
    PlatformLoggers::Facebook()->Log("|[Attribution-Campaign]:" + msg, level);
}

// Null without subscribers: Cached then does nothing, while Return still stores the campaign. The
// returned function refers to this service, so it must not outlive it.
CampaignCallback FacebookCampaignService::Callbacks() {
    if (CampaignEvent.Empty()) return nullptr;
    return [this](const CampaignObj& obj) { CampaignEvent.Invoke(obj); };
}

void FacebookCampaignService::OnInitializing(AttributeModule*) { InitializeAsync().Forget(); }

engine::Task<> FacebookCampaignService::InitializeAsync() {
    // Copied into the coroutine, because after the wait the service may be gone and alive_ with
    // it.
    auto alive = alive_;
    auto result = co_await FacebookUtils::Initialize();
    if (!*alive) co_return;
    if (result != InitResult::Success) {
        SetStatus(Status::InitializeFailed);
        co_return;
    }
    SetStatus(Status::Initialized);
    FetchDeferredAppLink();
    auto* module = MainModule();
    // Hooked up only after a successful start, so no revenue or purchase reaches the SDK through
    // these handlers before it is initialized.
    module->OnTrackAdRevenue.Add(
        [this](AttributeModule* s, const std::shared_ptr<AdvertisingContext>& a) { OnTrackAdRevenue(s, a); });
    module->OnTrackTransaction.Add(
        [this](AttributeModule* s, const std::shared_ptr<Transaction>& t) { OnTrackTransaction(s, t); });
}

void FacebookCampaignService::FetchDeferredAppLink() {
    // Replayed before the link is requested. After Return had stored a new name, Cached would
    // report that same name a second time.
    CampaignExtensions::Cached(Callbacks(), AttributionPlatform::Facebook);
    auto alive = alive_;
    platform::sdk::FacebookSdk::FetchDeferredAppLinkData([this, alive](const platform::sdk::AppLinkResult& link) {
        // The answer can come after the service is destroyed, so the flag is read before any
        // member is touched.
        if (!*alive) return;
        Log("Fetch DeferredAppLink Data [Url]" + link.Url, LogLevel::Info);
        Log("Fetch DeferredAppLink Data [TargetUrl]" + link.TargetUrl, LogLevel::Info);
        if (!link.TargetUrl.empty()) {
            UriParts uri;
            try {
                uri = ParseUri(link.TargetUrl);
            } catch (const std::exception& e) {
                Log(e.what(), LogLevel::Error);
                return;
            }
            if (uri.Scheme == "analysis" && uri.Host == "authority") {
                auto query = HttpUtils::ParseQueryString(uri.Query);
                auto get = [&](const std::string& key) -> std::optional<std::string> {
                    std::optional<std::string> out;
                    for (auto& [k, v] : query) {
                        if (k != key) continue;
                        // Repeated keys are joined with commas: "ad=1&ad=2" gives "1,2". A key
                        // that does not occur stays absent, which differs from one with an empty
                        // value.
                        out = out ? *out + "," + v : v;
                    }
                    return out;
                };
                auto campaign = get("campaign");
                CampaignExtensions::Return(Callbacks(), AttributionPlatform::Facebook, campaign);
                auto* analysis = Plinthar::GameServices::GameContext::Resolve<IAnalysis>();
                if (analysis) {
                    // Sent whether or not Return accepted the campaign. Missing values go out as
                    // the text "null", and only the event's copy of the campaign is cut to 100;
                    // Return got it whole.
                    analysis->SendEvent("trafficsource", false,
                                        {{"campaign", HttpUtils::SubMaxLength(campaign.value_or("null"), 100)},
                                         {"adset", get("adset").value_or("null")},
                                         {"ad", get("ad").value_or("null")}});
                }
                return;
            }
        }
        // Reached without a target or with a foreign link. Return ignores an absent campaign, so
        // nothing is stored or called.
        CampaignExtensions::Return(Callbacks(), AttributionPlatform::Facebook, std::nullopt);
    });
}

void FacebookCampaignService::OnTrackAdRevenue(AttributeModule*, const std::shared_ptr<AdvertisingContext>& adRevenue) {
    if (!adRevenue) return;
    Log("Track ad adRevenue by facebook!", LogLevel::Debug);
    platform::sdk::FacebookSdk::LogAppEvent("AdImpression", static_cast<float>(adRevenue->RevenueAmount()),
                                            {{"fb_currency", adRevenue->RevenueCurrency()}});
}

void FacebookCampaignService::OnTrackTransaction(AttributeModule*, const std::shared_ptr<Transaction>& transaction) {
    // A transaction without an event name is skipped, although the name itself is not passed on:
    // the SDK gets it as a purchase.
    if (!transaction || transaction->EventName.empty()) return;
    Log(engine::Format("TRACK_TRANSACTION : {{EventName:FB.LogPurchase, Revenue:{0}, Currency:{1}}}",
                       transaction->Revenue, transaction->Currency),
        LogLevel::Debug);
    platform::sdk::FacebookSdk::LogPurchase(static_cast<float>(transaction->Revenue), transaction->Currency,
                                            {{"fb_currency", transaction->Currency}});
}

void FacebookMetaReferrerService::Log(const std::string& msg, LogLevel level) {
    PlatformLoggers::Facebook()->Log("|[Attribution-MetaReferrer]:" + msg, level);
}

void FacebookMetaReferrerService::OnInitializing(AttributeModule*) {
    auto appId = platform::sdk::FacebookSdk::AppId();
    // Without a usable app id the lookup is not started; "0" counts as no id, like an empty text.
    if (appId.empty() || appId == "0") {
        SetStatus(Status::InitializeFailed);
        return;
    }
    platform::android::AndroidJavaClass(platform::android::ReferrerClasses::MetaInstallReferrer)
        .CallStatic("getInstallReferrer", appId);
    // Means that the lookup was started, not that it has answered; its result is not read here.
    SetStatus(Status::Initialized);
}

}  // namespace Corvelle::Analysis
