/*
 * Runs attribution against an AppsFlyer SDK that records its calls, and checks start-up,
 * conversion data and revenue by what arrived there. StartAttribution only registers and
 * initializes the module; the tests let frames pass before they read the log. Conversion data
 * takes the opposite way, from the SDK's listener into an analytics event and the campaign store.
 * The recorded calls are static state, so they are reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsFixture.h"
#include "analytics/AttributeModule.h"
#include "analytics/attribution/AppsFlyerComponent.h"
#include "analytics/attribution/AppsFlyerService.h"
#include "core/threading/AppEventHost.h"
#include "engine/core/AppInfo.h"
#include "engine/scene/GameObject.h"
#include "platform/sdk/AppsFlyerSdk.h"

using namespace Corvelle::Analysis;
using platform::sdk::AppsFlyer;
using platform::sdk::AppsFlyerCall;
using platform::sdk::AppsFlyerValues;
using platform::sdk::MediationNetwork;
using Kind = platform::sdk::AppsFlyerCall::Kind;

namespace {

class AppsFlyerServiceTest : public qmtest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Calls left from an earlier test would shift the positions that the start-up test checks.
        AppsFlyer::Reset();
        settings_->AppsFlyerSetting->DevKey = "dev-key-123";
        settings_->AppsFlyerSetting->AppId = "id123";
        settings_->AppsFlyerSetting->LogLevel = Plinthar::GameServices::LogLevel::All;
    }
    void TearDown() override {
        AppsFlyer::Reset();
        AnalyticsTest::TearDown();
    }
    // Registers the module before initializing it and returns it, so a test can also call it
    // directly.
    std::shared_ptr<AttributeModule> StartAttribution() {
        auto module = std::make_shared<AttributeModule>();
        Plinthar::GameServices::GameContext::RegisterPackage(module);
        module->InitAPI();
        return module;
    }
    static std::vector<Kind> Kinds() {
        std::vector<Kind> out;
        for (auto& c : AppsFlyer::Calls()) out.push_back(c.kind);
        return out;
    }
    // Picks calls by kind where their position in the whole log does not matter; their order among
    // themselves is kept.
    static std::vector<AppsFlyerCall> Of(Kind kind) {
        std::vector<AppsFlyerCall> out;
        for (auto& c : AppsFlyer::Calls()) {
            if (c.kind == kind) out.push_back(c);
        }
        return out;
    }
};

TEST_F(AppsFlyerServiceTest, TheFirstFrameStartsTheSdkWithTheIdsInOrder) {
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");  // production: no SDK debug
    // Capturing begins before the module starts, so the masking checks below cover the start-up
    // lines as well.
    qmtest::LogCapture log;
    auto module = StartAttribution();
    Frames(4);
    auto calls = AppsFlyer::Calls();
    // The first four calls are checked by position. The additional data comes after them at no
    // fixed index and is looked up by kind.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::InitSDK);
    EXPECT_EQ(calls[0].name, "dev-key-123");
    // SetUp configures id123, yet the init call is expected to carry no app id.
    EXPECT_EQ(calls[0].appId, std::nullopt);
    EXPECT_EQ(calls[1].kind, Kind::SetIsDebug);
    EXPECT_FALSE(calls[1].flag);
    // The customer id has to come before StartSDK, or what the SDK sends at its start would go out
    // without it.
    EXPECT_EQ(calls[2].kind, Kind::SetCustomerUserId);
    auto clientId = ApplicationExtension::GetClientId();
    // Checked before use: an absent id must not be dereferenced, and an empty one would be found
    // in any log text.
    ASSERT_TRUE(clientId && clientId->size() > 4);
    EXPECT_EQ(calls[2].name, *clientId);
    EXPECT_EQ(calls[3].kind, Kind::StartSDK);
    auto additional = Of(Kind::SetAdditionalData);
    ASSERT_EQ(additional.size(), 1u);
    ASSERT_EQ(additional[0].values.size(), 1u);
    EXPECT_FALSE(additional[0].values.at("user_pseudo_id").empty());
    // The ids are written masked.
    EXPECT_FALSE(log.Contains(*clientId));
    EXPECT_FALSE(log.Contains(additional[0].values.at("user_pseudo_id")));
    // The line has to exist, otherwise the two checks above would also pass if nothing had been
    // logged.
    EXPECT_EQ(qmtest::LinesWith(log, "设置AppsFlyer UserID:").size(), 1u);

    auto* component = module->Service<AppsFlyerService>()->Component();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetGameObject()->Name(), "AppsFlyer");
    // The component is itself the SDK's listener, so conversion data given to Listener() arrives
    // at this object.
    EXPECT_EQ(AppsFlyer::Listener(), component);
    EXPECT_NE(component->GetGameObject()->Parent(), nullptr);
}

TEST_F(AppsFlyerServiceTest, WithTheTermsRefusedNoIdIsHandedOver) {
    qmtest::LogCapture log;
    auto privacy = std::make_shared<PrivacyModule>();
    Plinthar::GameServices::GameContext::RegisterPackage(privacy);
    // The refusal is in place before attribution starts, because the ids would be handed over
    // during the first frames.
    privacy->SetPrivacyIsRefused(true);
    StartAttribution();
    Frames(4);
    // Against a normal start, the customer id and the additional data are absent, while init,
    // debug and start still happen.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::InitSDK, Kind::SetIsDebug, Kind::StartSDK}));
    EXPECT_EQ(qmtest::LinesWith(log, "The privacy terms are refused").size(), 2u);
}

// The rows build on each other. A null and a NONE leave the store empty, c1 is stored, and the
// long campaign that follows is reported in its event but does not replace c1.
TEST_F(AppsFlyerServiceTest, ConversionDataIsReportedAndItsCampaignStoredUnlessAPlaceholder) {
    struct Case {
        const char* data;
        const char* campaignParameter;
        const char* cpi;
        std::optional<std::string> stored;
    };
    // 150 characters go in and the event is expected to carry the first 100. The store is not
    // touched by this row, as c1 is already there.
    const std::string longData = R"({"campaign":")" + std::string(150, 'z') + "\"}";
    const std::string longCut(100, 'z');
    // The conversion event leaves through the analytics module, so that one is started as well.
    StartModule();
    auto module = StartAttribution();
    Frames(2);
    // In this order: the first real campaign is kept for good.
    for (const Case& c : {Case{R"({"media_source":"m","campaign":null})", "null", "null", std::nullopt},
                          Case{R"({"campaign":"NONE"})", "NONE", "null", std::nullopt},
                          Case{R"({"campaign":"c1","af_cpi":1.5})", "c1", "1.5", "c1"},
                          Case{longData.c_str(), longCut.c_str(), "null", "c1"}}) {
        SCOPED_TRACE(c.data);
        // Clears the previous row's events, so that exactly one deeplink event can be expected per
        // row.
        platform::sdk::AnalyticsSdk::Reset();
        AppsFlyer::Listener()->onConversionDataSuccess(c.data);
        Frames(2);
        std::vector<platform::sdk::AnalyticsCall> deeplinks;
        for (auto& e : FirebaseEvents()) {
            if (e.name == "appsflyer_deeplink") deeplinks.push_back(e);
        }
        ASSERT_EQ(deeplinks.size(), 1u);
        std::vector<std::pair<std::string, std::string>> got;
        for (auto& kv : deeplinks[0].parameters) {
            // Only text values are collected, so the numeric 1.5 for af_cpi has to arrive as the
            // text 1.5 to be found.
            if (auto* text = std::get_if<std::string>(&kv.value)) got.emplace_back(kv.key, *text);
        }
        // The same eleven keys are expected in alphabetical order whatever the data held. A key
        // that is missing or null in the JSON is sent as the text null.
        std::vector<std::pair<std::string, std::string>> want = {
            {"adgroup", "null"},      {"adset", "null"},        {"af_cpi", c.cpi},
            {"af_status", "null"},    {"agency", "null"},       {"campaign", c.campaignParameter},
            {"cost_cents_USD", "null"}, {"install_time", "null"}, {"match_type", "null"},
            {"media_source", std::string(c.data).find("media_source") != std::string::npos ? "m" : "null"},
            {"orig_cost", "null"}};
        // The pipeline appends its own parameters after the event's.
        ASSERT_GE(got.size(), want.size());
        got.resize(want.size());
        EXPECT_EQ(got, want);
        EXPECT_EQ(AttributionStorage::GetCampaign(AttributionPlatform::AppsFlyer), c.stored);
        EXPECT_EQ(module->GetCampaignDirectly(), c.stored);
    }
}

TEST_F(AppsFlyerServiceTest, PurchasesAndAdRevenueReachTheSdk) {
    auto module = StartAttribution();
    Frames(2);
    module->TrackTransaction("buy", "tok", "t-1", 1.5, "EUR");
    struct Case {
        MediationNetworkType source;
        MediationNetwork network;
        // An empty type and a missing one are treated alike: both leave ad_type out of the
        // additional values.
        std::optional<std::string> adType;
        AppsFlyerValues additional;
    };
    const std::vector<Case> cases = {
        {MediationNetworkType::Applovin, MediationNetwork::ApplovinMax, "Banner",
         {{"ad_unit", "u"}, {"placement", "p"}, {"ad_type", "Banner"}}},
        {MediationNetworkType::TradPlus, MediationNetwork::Tradplus, "", {{"ad_unit", "u"}, {"placement", "p"}}},
        {MediationNetworkType::IronSource, MediationNetwork::IronSource, std::nullopt,
         {{"ad_unit", "u"}, {"placement", "p"}}},
    };
    for (auto& c : cases) {
        auto ad = std::make_shared<AdvertisingContext>();
        ad->source = c.source;
        ad->revenueAmount = 0.25;
        ad->revenueCurrency = "USD";
        ad->revenueNetworkName = "net";
        ad->revenueUnit = "u";
        ad->placement = "p";
        ad->AdType = c.adType;
        module->TrackAdRevenue(ad);
    }
    auto other = std::make_shared<AdvertisingContext>();
    // This value matches no mediation network, so the report must be dropped. Four are tracked in
    // all and three may arrive, which the size check below confirms.
    other->source = static_cast<MediationNetworkType>(7);
    module->TrackAdRevenue(other);
    Frames(2);

    auto purchases = Of(Kind::SendEvent);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].name, "af_purchase");
    // The amount is written with two decimals, 1.5 as 1.50, and the quantity is 1. The exact
    // comparison also shows that the token and the transaction id are not among the values.
    EXPECT_EQ(purchases[0].values,
              (AppsFlyerValues{{"af_currency", "EUR"}, {"af_revenue", "1.50"}, {"af_quantity", "1"}}));
    auto revenues = Of(Kind::LogAdRevenue);
    // Also guards the loop, which pairs the calls with the cases by index and so relies on the
    // order of tracking being kept.
    ASSERT_EQ(revenues.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(revenues[i].adRevenue.mediationNetwork, cases[i].network);
        EXPECT_EQ(revenues[i].adRevenue.monetizationNetwork, "net");
        EXPECT_EQ(revenues[i].adRevenue.currencyIso4217Code, "USD");
        EXPECT_DOUBLE_EQ(revenues[i].adRevenue.eventRevenue, 0.25);
        EXPECT_EQ(revenues[i].values, cases[i].additional);
    }
}

}  // namespace
