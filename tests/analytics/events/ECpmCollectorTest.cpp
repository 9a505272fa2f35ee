/*
 * Checks how ad revenue is turned into threshold events. ECpmRecord remembers which thresholds
 * have fired; ECpmCollector binds the lists, checks an impression against the all-format list and
 * then that of its format, and keeps the record in a file, so a threshold fires once even across
 * restarts. Internal builds replace the revenue given to the collector by a draw, so its tests
 * compare event names, while the first test calls the record directly and can compare values.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ECpmCollector.h"
#include "analytics/events/EventsFixture.h"
#include "analytics/events/UserValueEventReporter.h"
#include "core/corvelle/Cv.h"
#include "engine/core/Random.h"

namespace {

using namespace Corvelle::Analysis;

class ECpmCollectorTest : public qmtest::EventExtensionTest {
protected:
    // The banner list comes last and is absent by default, so a test that passes two lists gets a
    // condition without one.
    static ECpmCondition Condition(std::optional<std::vector<double>> interstitial, std::optional<std::vector<double>> all,
                                   std::optional<std::vector<double>> banner = std::nullopt) {
        ECpmCondition c;
        c.interstitial_ecpm_threshold = std::move(interstitial);
        c.ecpm_threshold = std::move(all);
        c.banner_ecpm_threshold = std::move(banner);
        return c;
    }
};

TEST_F(ECpmCollectorTest, ARevenueMustExceedAThresholdToFireIt) {
    ECpmRecord record;
    record.Init(Condition(std::vector<double>{0.05, 0.5}, std::nullopt));
    struct Case {
        double revenue;
        std::vector<std::string> sent;
    } cases[] = {
        {0.05, {}},
        {0.050001, {"interstitial_ecpm_exceed_0_05 value=0.050001"}},
        {0.6, {"interstitial_ecpm_exceed_0_5 value=0.6"}},
        {0.7, {}},
    };
    // The cases share one record, so their order matters: 0.05 does not exceed 0.05, 0.050001
    // fires the first threshold, 0.6 fires just 0.5 because 0.05 has fired, and 0.7 finds none
    // left.
    for (const auto& c : cases) {
        sent_.clear();
        record.CheckInterstitialRevenue(c.revenue);
        EXPECT_EQ(Sent("interstitial"), c.sent) << c.revenue;
    }
    // A whole number gets no fraction, and otherwise the dot becomes an underscore: 1 gives "1",
    // 0.1 gives "0_1".
    EXPECT_EQ(record.eCpmInfo.GetEventName(1), "ecpm_exceed_1");
    EXPECT_EQ(record.eCpmInfo.GetEventName(0.1), "ecpm_exceed_0_1");
}

TEST_F(ECpmCollectorTest, OneImpressionSendsTheAllFormatEventFirstAndNothingAgainAfterARestart) {
    // Internal builds draw the revenue; every threshold here is below the draws.
    ASSERT_TRUE(Corvelle::Core::Cv::IsInnerDebug());
    qmtest::LogCapture log;
    {
        ECpmCollector collector("Cv_Storage_ECpmRecord");
        EXPECT_FALSE(collector.IsAvailable);
        // 0.001 is listed twice, yet it must fire once and be stored once.
        collector.Bind(Condition(std::vector<double>{0.001, 0.005, 0.001}, std::vector<double>{0.002}));
        EXPECT_TRUE(collector.IsAvailable);
        collector.Collect(0.5, AdFormat::Interstitial);
        std::vector<std::string> names;
        // Cuts the text at the first space, since the value after it is a draw.
        for (const auto& s : sent_) names.push_back(s.substr(0, s.find(' ')));
        EXPECT_EQ(names, (std::vector<std::string>{"ecpm_exceed_0_002", "interstitial_ecpm_exceed_0_001",
                                                   "interstitial_ecpm_exceed_0_005"}));
        // No banner list: banner impressions meet the all-format list only.
        collector.Collect(0.5, AdFormat::Banner);
        EXPECT_EQ(qmtest::LinesWith(log, "[UserValueEventReporter] [banner_ecpm] ECpmCondition is null").size(), 1u);
    }
    auto stored = ReadData("Cv_Storage_ECpmRecord");
    EXPECT_EQ(stored["interstitialInfo"], nlohmann::json::parse(R"({"key":"interstitial_ecpm","acedRevenues":[0.001,0.005]})"));
    EXPECT_EQ(stored["eCpmInfo"]["acedRevenues"], nlohmann::json::parse("[0.002]"));
    sent_.clear();
    // The first collector is gone by now, so this one can know the fired thresholds from the file
    // alone.
    ECpmCollector again("Cv_Storage_ECpmRecord");
    again.Bind(Condition(std::vector<double>{0.001, 0.005}, std::vector<double>{0.002}));
    again.Collect(0.5, AdFormat::Interstitial);
    EXPECT_TRUE(sent_.empty());
}

TEST_F(ECpmCollectorTest, AnUnknownFormatThrowsAfterTheAllFormatListIsKept) {
    ECpmCollector collector("Cv_Storage_ECpmRecord");
    collector.Bind(Condition(std::nullopt, std::vector<double>{0.001}));
    // The all-format list is checked and stored before the unknown format throws, so the exception
    // does not make that event fire again after a restart.
    EXPECT_THROW(collector.Collect(0.5, static_cast<AdFormat>(7)), std::out_of_range);
    ASSERT_EQ(Sent("ecpm").size(), 1u);
    // 17 characters is the length of the name; the drawn value behind it is cut off.
    EXPECT_EQ(Sent("ecpm")[0].substr(0, 17), "ecpm_exceed_0_001");
    EXPECT_EQ(ReadData("Cv_Storage_ECpmRecord")["eCpmInfo"]["acedRevenues"], nlohmann::json::parse("[0.001]"));
}

TEST_F(ECpmCollectorTest, TheSettingsHoldTheCollectorsKeysAndFiles) {
    UserValueEventSetting s;
    s.SetAutoInit(false);
    s.SetEnable(false);
    s.SetDebug(true);
    EXPECT_TRUE(s.AutoInit());
    EXPECT_TRUE(s.Enable());
    EXPECT_FALSE(s.Debug());
    const std::vector<std::string> got = {s.RemoteConfigKey,       s.UserValueRecordStoragePath, s.UserValueConditionsStoragePath,
                                          s.IAPRemoteConfigKey,    s.IAPRecordStoragePath,       s.IAPConditionsStoragePath,
                                          s.MixRemoteConfigKey,    s.MixRecordStoragePath,       s.MixConditionsStoragePath,
                                          s.ECpmRemoteConfigKey,   s.ECpmRecordStoragePath};
    // Compared by position, so both lists must keep one order. The two user value paths have no
    // "Cv_Storage_" prefix, unlike the other record and condition files.
    const std::vector<std::string> want = {"user_value_event_config", "UserValueRecord",        "UserValueConditions",
                                           "user_value_iap_config",   "Cv_Storage_IAPRecord",   "Cv_Storage_IAPConditions",
                                           "user_value_iaap_config",  "Cv_Storage_MixRecord",   "Cv_Storage_MixConditions",
                                           "ecpm_event_config",       "Cv_Storage_ECpmRecord"};
    EXPECT_EQ(got, want);
}

}  // namespace
