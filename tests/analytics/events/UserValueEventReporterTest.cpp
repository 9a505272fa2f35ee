/*
 * Checks the way of a paid ad impression through UserValueEventReporter, from the shared ad event
 * to the value collectors, the eCPM collector and the attribution service. Start plays one launch:
 * it builds a reporter, ends the remote fetch with a chosen result and runs the frames that
 * follow. Rules are kept in a data file between launches, so the result of the fetch decides
 * whether they are replaced or kept. One test sets up its reporter by hand, because it has to act
 * between initialisation and the end of the fetch.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/MediationAdEvents.h"
#include "analytics/events/UserValueEventReporter.h"
#include "analytics/events/EventsFixture.h"
#include "core/analysis/AdvertisingContext.h"

namespace {

using namespace Corvelle::Analysis;
using Corvelle::RemoteConfig::FetchResult;

class UserValueEventReporterTest : public qmtest::EventExtensionTest {
protected:
    void TearDown() override {
        reporter_.reset();
        EventExtensionTest::TearDown();
    }
    void Start(std::map<std::string, std::string> values, FetchResult result = FetchResult::Success) {
        // The previous reporter is gone before the new fetch begins, so a test that calls Start
        // twice has one reporter taking impressions.
        reporter_.reset();
        remote_->Refetch();
        remote_->values = std::move(values);
        reporter_ = std::make_shared<UserValueEventReporter>();
        reporter_->InitAPI();
        remote_->End(result);
        Frames(2);
    }
    // Raises the event with a pointer to a local AdInfo, valid only during the call. The amount is
    // in millionths: 1'500'000 stands for 1.5.
    static void Impression(Tarnwick::Api::AdFormat format, std::int64_t micros, int platform = 0, int network = 0) {
        Tarnwick::Api::AdInfo info;
        info.AdFormat = format;
        info.AdValue = {micros, "EUR"};
        info.Platform = platform;
        info.NetworkId = network;
        info.UnitId = "unit-7";
        info.PlacementName = "level_end";
        info.NetworkName = "Pangle";
        MediationAdEvents::Instance().OnAdRevenuePaidEvent.Invoke(&info);
    }
    std::shared_ptr<UserValueEventReporter> reporter_;
};

const char* kAdRule = R"([{"event_name":"ad_value","value_threshold":1.5}])";

TEST_F(UserValueEventReporterTest, APaidImpressionIsCollectedInUnitsAndHandedToAttribution) {
    qmtest::LogCapture log;
    Start({{"user_value_event_config", kAdRule}, {"user_value_iaap_config", R"([{"event_name":"mix_value","value_threshold":1}])"}});
    EXPECT_EQ(reporter_->CurrentStatus(), Plinthar::GameServices::Status::Initialized);
    // Missing purchasing is logged once, and the reporter still reaches the Initialized status
    // checked above.
    EXPECT_EQ(qmtest::LinesWith(log, "[UserValueEventReporter] IPurchasing 获取失败").size(), 1u);
    Impression(Tarnwick::Api::AdFormat::Reward, 1'500'000, 50026, 3);
    // The value 1.5 meets the threshold of 1.5 exactly, so reaching it is enough. The sent event
    // says USD, while the attribution context below keeps the impression's EUR.
    EXPECT_EQ(Sent("ad_value"), std::vector<std::string>{"ad_value currency=USD value=1.5"});
    EXPECT_EQ(Sent("mix_value"), std::vector<std::string>{"mix_value currency=USD value=1.5"});
    ASSERT_EQ(attribution_->adRevenues.size(), 1u);
    auto* context = dynamic_cast<AdvertisingContext*>(attribution_->adRevenues[0].get());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->Source(), MediationNetworkType::TradPlus);
    EXPECT_EQ(context->AdType, std::optional<std::string>("Reward"));
    EXPECT_EQ(context->RevenueCurrency(), "EUR");
    EXPECT_EQ(context->RevenueUnit(), "unit-7");
    EXPECT_EQ(context->Placement(), "level_end");
    EXPECT_EQ(context->RevenueNetworkName(), "Pangle");
    // Repeats the conversion in float and widens it afterwards. An exact comparison needs the same
    // rounding, and a product computed in double may differ in its last digits.
    EXPECT_EQ(context->RevenueAmount(), static_cast<double>(1'500'000.0f * 0.000001f));

    // An unknown format is neither collected nor tracked.
    Impression(Tarnwick::Api::AdFormat::UnKnown, 9'000'000);
    EXPECT_EQ(Sent("ad_value").size(), 1u);
    EXPECT_EQ(attribution_->adRevenues.size(), 1u);
    EXPECT_TRUE(log.Contains("adStyle"));
}

TEST_F(UserValueEventReporterTest, EventsSentWhileStartingAreCountedButActivateNothing) {
    reporter_ = std::make_shared<UserValueEventReporter>();
    remote_->Refetch();
    remote_->values = {{"user_value_event_config",
                        R"([{"event_name":"ad_value","value_threshold":1,"activate_event_name":"go",
                             "event_group":[{"event_name":"lvl","send_threshold":1}]}])"}};
    reporter_->InitAPI();
    // Both events arrive before the rules do. lvl is counted and shows up as lvl=1 in the end,
    // whereas this go is not remembered as an activation.
    Send("go");
    Send("lvl");
    remote_->End(FetchResult::Success);
    Frames(2);
    Impression(Tarnwick::Api::AdFormat::Banner, 1'000'000);
    EXPECT_TRUE(Sent("ad_value").empty());  // kept back: not activated
    // The impression of 1 met the threshold and was held back, so this activation sends it without
    // a new impression.
    Send("go");
    EXPECT_EQ(Sent("ad_value"), std::vector<std::string>{"ad_value lvl=1 currency=USD value=1"});
}

TEST_F(UserValueEventReporterTest, AnEmptyValueClearsTheRulesAndAFailedFetchKeepsThem) {
    Start({{"user_value_event_config", kAdRule}});
    EXPECT_EQ(ReadData("UserValueConditions")["DataList"].size(), 1u);
    // A failed fetch says nothing about the rules, so the stored one stays and still works for the
    // impression of 2 below. The successful fetch without a value further down does empty the
    // list.
    Start({}, FetchResult::Failure);
    EXPECT_EQ(ReadData("UserValueConditions")["DataList"].size(), 1u);
    Impression(Tarnwick::Api::AdFormat::Banner, 2'000'000);
    EXPECT_EQ(Sent("ad_value").size(), 1u);
    Start({});
    EXPECT_EQ(ReadData("UserValueConditions")["DataList"].size(), 0u);
}

TEST_F(UserValueEventReporterTest, WithoutAnECpmValueOnlyTheValueCollectorsSee) {
    Start({{"user_value_event_config", kAdRule}});
    EXPECT_FALSE(reporter_->ECpmCollector().IsAvailable);
    // An amount of 2 passes the value threshold of 1.5, which proves that the impression arrived
    // and that only the eCPM side was silent.
    Impression(Tarnwick::Api::AdFormat::Interstitial, 2'000'000);
    EXPECT_EQ(Sent("ad_value").size(), 1u);
    EXPECT_TRUE(Sent("ecpm").empty());
    EXPECT_TRUE(Sent("interstitial_ecpm").empty());

    Start({{"ecpm_event_config", R"({"ecpm_threshold":[0.001]})"}});
    EXPECT_TRUE(reporter_->ECpmCollector().IsAvailable);
    // The same impression now exceeds the configured 0.001 and is reported once.
    Impression(Tarnwick::Api::AdFormat::Interstitial, 2'000'000);
    EXPECT_EQ(Sent("ecpm_exceed").size(), 1u);
}

}  // namespace
