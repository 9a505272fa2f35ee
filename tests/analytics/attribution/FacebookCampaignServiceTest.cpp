/*
 * Checks what the module takes from Facebook and what it sends back: the campaign in a deferred
 * app link, the ad impressions and purchases logged to the social SDK, and the Meta install
 * referrer query. The link and the app id are set on FacebookSdk before StartAttribution, since
 * the services read them while the module starts. The outcome is then read from service status,
 * recorded Firebase events, AttributionStorage, log lines and the Java bridge's call list.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsFixture.h"
#include "analytics/AttributeModule.h"
#include "analytics/attribution/FacebookCampaignService.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/ReferrerClasses.h"
#include "platform/sdk/FacebookSdk.h"

using namespace Corvelle::Analysis;
using platform::sdk::FacebookCall;
using platform::sdk::FacebookSdk;

namespace {

class FacebookCampaignServiceTest : public qmtest::AnalyticsTest {
protected:
    // Six frames let the services finish starting, so callers can check status and events straight
    // away. A test that loops calls this once per case and gets a new module each time.
    std::shared_ptr<AttributeModule> StartAttribution() {
        auto module = std::make_shared<AttributeModule>();
        module->InitAPI();
        Frames(6);
        return module;
    }
    std::vector<platform::sdk::AnalyticsCall> Named(const std::string& name) const {
        std::vector<platform::sdk::AnalyticsCall> out;
        for (auto& e : FirebaseEvents()) {
            if (e.name == name) out.push_back(e);
        }
        return out;
    }
    // An absent key gives "<missing>", which keeps it apart from the text "null" that the module
    // sends for a value the link lacks.
    static std::string Text(const platform::sdk::AnalyticsCall& e, const std::string& key) {
        for (auto& kv : e.parameters) {
            if (kv.key == key) return std::get<std::string>(kv.value);
        }
        return "<missing>";
    }
};

TEST_F(FacebookCampaignServiceTest, OnlyTheAnalysisAuthorityLinkGivesTheCampaign) {
    StartModule();
    struct Case {
        const char* target;
        bool taken;
        // Number of invalid-URI lines expected in the log. A well-formed link with another scheme
        // is passed over silently, so it counts 0, and text that cannot be parsed counts 1.
        int errors;
    };
    // The taken case last: the platform's first campaign stays.
    for (const Case& c : {Case{"other://authority?campaign=c&adset=s", false, 0},
                          Case{"not a uri", false, 1},
                          Case{"analysis://authority?campaign=c&adset=s", true, 0}}) {
        SCOPED_TRACE(c.target);
        // Drops the events of the earlier case, so the trafficsource count below belongs to this
        // case alone.
        platform::sdk::AnalyticsSdk::Reset();
        FacebookSdk::SetDeferredAppLink({"https://fb.example/u", c.target});
        // Capturing starts before the module does, because the link is fetched and logged during
        // startup.
        qmtest::LogCapture log;
        auto module = StartAttribution();
        // A link that is refused does not fail the service: it ends as Initialized in all three
        // cases.
        EXPECT_EQ(module->Service<FacebookCampaignService>()->CurrentStatus(),
                  Plinthar::GameServices::Status::Initialized);
        auto traffic = Named("trafficsource");
        EXPECT_EQ(qmtest::LinesWith(log, "|[Attribution-Campaign]:Invalid URI").size(),
                  static_cast<std::size_t>(c.errors));
        // The raw target is logged once whether or not it is accepted.
        EXPECT_EQ(qmtest::LinesWith(log, "Fetch DeferredAppLink Data [TargetUrl]" + std::string(c.target)).size(), 1u);
        if (!c.taken) {
            EXPECT_TRUE(traffic.empty());
            EXPECT_EQ(AttributionStorage::GetCampaign(AttributionPlatform::Facebook), std::nullopt);
            continue;
        }
        ASSERT_EQ(traffic.size(), 1u);
        EXPECT_EQ(Text(traffic[0], "campaign"), "c");
        EXPECT_EQ(Text(traffic[0], "adset"), "s");
        // The link has campaign and adset but no ad, and the gap is reported as the text "null".
        EXPECT_EQ(Text(traffic[0], "ad"), "null");
        EXPECT_EQ(AttributionStorage::GetCampaign(AttributionPlatform::Facebook), "c");
        EXPECT_EQ(module->GetCampaignDirectly(), "c");
    }
}

TEST_F(FacebookCampaignServiceTest, AdImpressionsAndPurchasesGoToTheSocialSdk) {
    auto module = StartAttribution();
    auto ad = std::make_shared<AdvertisingContext>();
    ad->revenueAmount = 0.5;
    ad->revenueCurrency = "USD";
    module->TrackAdRevenue(ad);
    // A source the attribution SDK refuses still reaches the social SDK.
    auto other = std::make_shared<AdvertisingContext>();
    other->source = static_cast<MediationNetworkType>(7);
    other->revenueAmount = 0.75;
    module->TrackAdRevenue(other);
    module->TrackTransaction("buy", "tok", "t-1", 3.25, "EUR");
    // The empty event name makes this transaction disappear, so two impressions and one purchase
    // remain, three calls in all.
    module->TrackTransaction("", "tok", "t-2", 1, "EUR");
    Step();
    std::vector<FacebookCall> logged;
    for (auto& c : FacebookCalls()) {
        if (c.kind == FacebookCall::Kind::LogAppEvent || c.kind == FacebookCall::Kind::LogPurchase) logged.push_back(c);
    }
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].eventName, "AdImpression");
    // The amounts 0.5, 0.75 and 3.25 have exact float values, so comparing with == is sound here.
    EXPECT_EQ(logged[0].valueToSum, 0.5f);
    EXPECT_EQ(logged[0].parameters, (platform::sdk::FacebookParameters{{"fb_currency", std::string("USD")}}));
    EXPECT_EQ(logged[1].valueToSum, 0.75f);
    // Erasing the first impression shifts the rest down: the purchase that was at index 2 is at
    // index 1 from here on.
    logged.erase(logged.begin());
    EXPECT_EQ(logged[1].kind, FacebookCall::Kind::LogPurchase);
    // For a LogPurchase call the eventName field holds the currency, not the "buy" passed to
    // TrackTransaction.
    EXPECT_EQ(logged[1].eventName, "EUR");
    EXPECT_EQ(logged[1].valueToSum, 3.25f);
    EXPECT_EQ(logged[1].parameters, (platform::sdk::FacebookParameters{{"fb_currency", std::string("EUR")}}));
}

TEST_F(FacebookCampaignServiceTest, TheMetaReferrerNeedsAnAppId) {
    // Both "0" and an empty id count as having no app id and make the service fail to initialize.
    for (auto [appId, status] : {std::pair{"0", Plinthar::GameServices::Status::InitializeFailed},
                                 std::pair{"", Plinthar::GameServices::Status::InitializeFailed},
                                 std::pair{"1234", Plinthar::GameServices::Status::Initialized}}) {
        SCOPED_TRACE(appId);
        // The bridge's list is shared between cases, so without this the query count would include
        // earlier ones.
        platform::android::AndroidBridge::ClearCalls();
        FacebookSdk::SetAppId(appId);
        auto module = StartAttribution();
        EXPECT_EQ(module->Service<FacebookMetaReferrerService>()->CurrentStatus(), status);
        std::vector<platform::android::JavaArgs> asked;
        for (auto& call : platform::android::AndroidBridge::Calls()) {
            if (call.className == platform::android::ReferrerClasses::MetaInstallReferrer) asked.push_back(call.args);
        }
        // The Java class must be asked once when the id is usable and not at all when the service
        // fails.
        EXPECT_EQ(asked.size(), status == Plinthar::GameServices::Status::Initialized ? 1u : 0u);
    }
}

}  // namespace
