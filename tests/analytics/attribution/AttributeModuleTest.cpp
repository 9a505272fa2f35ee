/*
 * Checks how the attribution module settles on one campaign among several platforms, tells its
 * subscribers, and passes revenue on to the AppsFlyer SDK. Each test starts a module through
 * StartAttribution and then steps frames, because the stored campaign, queued reports and timeouts
 * take effect as frames pass. Results are read from the module itself, from the recorded Firebase
 * events and from the calls the AppsFlyer SDK keeps, which are static and so are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include "analytics/AttributeModule.h"
#include "analytics/attribution/AppsFlyerComponent.h"
#include "analytics/attribution/AppsFlyerService.h"
#include "analytics/AnalyticsFixture.h"
#include "platform/sdk/AppsFlyerSdk.h"

using namespace Corvelle::Analysis;
using platform::sdk::AppsFlyer;
using platform::sdk::AppsFlyerCall;

namespace {

class AttributeModuleTest : public qmtest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        AppsFlyer::Reset();
    }
    void TearDown() override {
        AppsFlyer::Reset();
        AnalyticsTest::TearDown();
    }
    // Returns before a frame has run, so a test can look at the module in its not yet initialized
    // state or queue reports in it.
    std::shared_ptr<AttributeModule> StartAttribution() {
        auto module = std::make_shared<AttributeModule>();
        Plinthar::GameServices::GameContext::RegisterPackage(module);
        module->InitAPI();
        return module;
    }
    // Stands in for a source handing the module a campaign.
    static void Report(AttributeModule& module, AttributionPlatform platform, const std::string& campaign) {
        // Goes straight through the component's event, so the platform named in the report need
        // not be AppsFlyer.
        module.Service<AppsFlyerService>()->Component()->OnCampaignEvent.Invoke(
            {platform, CampaignState::SdkReturned, campaign});
    }
    std::vector<std::string> CampaignChecks() const {
        std::vector<std::string> out;
        for (auto& e : FirebaseEvents()) {
            // Reads the campaign from the first parameter by position; std::get throws if that
            // parameter is not text.
            if (e.name == "lib_campaign_check") out.push_back(std::get<std::string>(e.parameters.at(0).value));
        }
        return out;
    }
};

TEST_F(AttributeModuleTest, TheHighestPlatformsStoredCampaignIsChosenBeforeAnySourceReports) {
    AttributionStorage::SetCampaign(AttributionPlatform::AppsFlyer, "af");
    AttributionStorage::SetCampaign(AttributionPlatform::Facebook, "fb");
    auto module = StartAttribution();
    EXPECT_EQ(module->GetCampaignDirectly(), std::nullopt);
    Frames(2);
    EXPECT_EQ(module->CurrentStatus(), Plinthar::GameServices::Status::Initialized);
    EXPECT_EQ(module->GetCampaignDirectly(), "fb");
}

TEST_F(AttributeModuleTest, SubscribersHearEachChangeAndLowerRanksSendNoCheck) {
    StartModule();
    auto module = StartAttribution();
    Frames(2);
    std::vector<std::string> heard;
    module->AddCampaignChangedEvent([&](IAttribution*, const std::string& c) { heard.push_back(c); });
    EXPECT_TRUE(heard.empty());
    Report(*module, AttributionPlatform::AppsFlyer, "af");
    // Longer than the 100 characters a check event carries: subscribers and the getter see all
    // 150, the event the first 100.
    std::string longCampaign(150, 'x');
    Report(*module, AttributionPlatform::Facebook, longCampaign);
    // Facebook already holds the campaign, so these two reports change nothing: neither is heard
    // and neither sends a check.
    Report(*module, AttributionPlatform::AppsFlyer, "af");
    Report(*module, AttributionPlatform::Firebase, "fire");
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"af", longCampaign}));
    EXPECT_EQ(CampaignChecks(), (std::vector<std::string>{"af", std::string(100, 'x')}));
    EXPECT_EQ(module->GetCampaignDirectly(), longCampaign);

    // A subscriber that arrives after a campaign is known is called at once with it, while the
    // first one, added when there was none, heard nothing.
    std::vector<std::string> late;
    module->AddCampaignChangedEvent([&](IAttribution*, const std::string& c) { late.push_back(c); });
    EXPECT_EQ(late, (std::vector<std::string>{longCampaign}));
}

TEST_F(AttributeModuleTest, AReportBeforeTheFirstFrameReachesTheBackEndOnceStarted) {
    settings_->AppsFlyerSetting->DevKey = "dev-key";
    auto module = StartAttribution();
    module->TrackRevenue("purchase_rev", "tok", 2.5, "USD");
    // An event with an empty name is dropped, which is why one SendEvent is expected below and not
    // two.
    module->TrackEvent("", "ignored");
    EXPECT_TRUE(AppsFlyer::Calls().empty());
    Frames(3);
    std::vector<AppsFlyerCall> sent;
    for (auto& c : AppsFlyer::Calls()) {
        if (c.kind == AppsFlyerCall::Kind::SendEvent) sent.push_back(c);
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "purchase_rev");
    // The amount goes out as text with two decimals, so 2.5 becomes "2.50".
    EXPECT_EQ(sent[0].values, (platform::sdk::AppsFlyerValues{{"af_currency", "USD"}, {"af_revenue", "2.50"}}));
}

TEST_F(AttributeModuleTest, WithoutTheCampaignUserFlagTheUserSourceIsUnknownAfterTheTimeout) {
    auto module = StartAttribution();
    Step();
    auto source = module->GetUserSource(5);
    // The timeout of 5 has to run out between 290 and 310 frames after the call, so these counts
    // depend on the length of the fixture's step.
    Frames(290);
    EXPECT_FALSE(source.IsCompleted());
    Frames(20);
    ASSERT_TRUE(source.IsCompleted());
    EXPECT_EQ(source.Result(), UserSource::Unknown);
}

}  // namespace
