/*
 * Checks which sampled features a set of rates turns on and how load latencies become analytics
 * events. The latency text of a fill or a failure is split into parameter lists, one list an
 * event, and the helper hands these to a handler that records them here. A helper has to be told
 * of a unit before it reports that unit's loads.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mediation/api/ads/RevenuePluginAd.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/results/AdErrorClient.h"
#include "mediation/engine/sampling/LoadLatencyEventHelper.h"
#include "mediation/engine/sampling/SamplerHelper.h"
#include "mediation/MediationFixture.h"

using namespace Tarnwick::Core;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;

namespace {

class SamplingTest : public qmtest::MediationTest {};

TEST_F(SamplingTest, AFeatureIsOnForARateFromTheThresholdUpToOne) {
    using S = SamplerHelper::Switch;
    struct Case {
        std::optional<std::string> rates;
        std::vector<S> switches;
    };
    // Both ends of the range count: at a threshold of 0.25, the rates 0.25 and 1 are on, while 0.2
    // and 1.2 are off. A rate given as text is off even at 0.3, and so is a feature without a
    // rate. The switches come back in the same order whatever the text holds.
    for (const auto& c : std::vector<Case>{
             {R"({"ad_load_latency":0.3})", {{"ad_load_latency", true}, {"tp_adx", false}}},
             {R"({"ad_load_latency":0.25,"tp_adx":1})", {{"ad_load_latency", true}, {"tp_adx", true}}},
             {R"({"ad_load_latency":"0.3","tp_adx":1.2})", {{"ad_load_latency", false}, {"tp_adx", false}}},
             {R"({"ad_load_latency":0.2,"tp_adx":-0.1})", {{"ad_load_latency", false}, {"tp_adx", false}}},
             {std::nullopt, {{"ad_load_latency", false}, {"tp_adx", false}}},
         }) {
        EXPECT_EQ(SamplerHelper::SampleSettings(c.rates, 0.25f), c.switches) << c.rates.value_or("none");
    }
}

TEST_F(SamplingTest, RatesThatAreNotAJsonObjectTurnEverythingOffWithOneWarning) {
    Mediation::Instance().SetDebugMode(true);
    // The first text is valid JSON but a bare number, the second does not parse; both end the same
    // way.
    for (const char* text : {"0.3", "{not json"}) {
        // The log is emptied for each text, so the count below belongs to that text alone.
        platform::native::AndroidLog::Clear();
        auto switches = SamplerHelper::SampleSettings(std::string(text), 0.0001f);
        EXPECT_EQ(switches, (std::vector<SamplerHelper::Switch>{{"ad_load_latency", false}, {"tp_adx", false}}));
        int warnings = 0;
        // Priority 5 is Android's warning level, and the comparison adds 1 for each such line.
        for (const auto& line : platform::native::AndroidLog::Lines()) warnings += line.priority == 5;
        EXPECT_EQ(warnings, 1) << text;
    }
}

// The events the tracker hands on, by key and value of each parameter.
class RecordingHandler : public ILoadLatencyEventHandler {
public:
    void SendLatencyEvent(const std::vector<EventParameterList>& lists) override {
        for (const auto& list : lists) {
            std::vector<std::string> keys;
            for (const auto& p : list) keys.push_back(p.Key() + "=" + p.ValueText());
            events.push_back(keys);
        }
    }
    std::vector<std::vector<std::string>> events;
};

// Builds a JSON array whose entry i has placement p followed by i and a latency of 100 + i, so an
// entry can be told by its values after the split. A count of 0 gives an empty array.
std::string Entries(int count, const std::string& name = "Google AdMob") {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += (i ? "," : "") + std::string(R"({"network_name":")") + name +
                R"(","placement_id":"p)" + std::to_string(i) + R"(","latency":)" + std::to_string(100 + i) +
                R"(,"load_status":null})";
    }
    return text + "]";
}

LoadLatencyInfo Info(AdFormat format = AdFormat::Reward) { return {"unit-1", format, Platform::Applovin, "KEY_2"}; }

TEST_F(SamplingTest, LatenciesGoSixteenNetworksAnEventNeverAnEmptyOne) {
    // An event holds up to 16 networks plus three shared parameters. So 20 entries give 16 + 3 =
    // 19 and 4 + 3 = 7, and exactly 16 give one event with no empty one after it.
    for (const auto& [count, sizes] : std::vector<std::pair<int, std::vector<std::size_t>>>{
             {20, {19, 7}}, {16, {19}}, {17, {19, 4}}, {1, {4}}, {0, {}}}) {
        auto lists = LoadLatencyEventHelper::TransformLatencyEvent(Info(), Entries(count));
        ASSERT_TRUE(lists) << count;
        std::vector<std::size_t> got;
        for (const auto& list : *lists) got.push_back(list.size());
        EXPECT_EQ(got, sizes) << count;
    }
    auto lists = *LoadLatencyEventHelper::TransformLatencyEvent(Info(), Entries(20));
    EXPECT_EQ(lists[0][0].Key(), "GoogleAdMob_0");
    // The value joins placement, latency and load status, and the null status leaves the last part
    // empty.
    EXPECT_EQ(lists[0][0].ValueText(), "p0|100|");
    // The index in the key runs on across events, so the second one begins at 16. Its four
    // networks take places 0 to 3 and the shared parameters follow from 4.
    EXPECT_EQ(lists[1][0].Key(), "GoogleAdMob_16");
    EXPECT_EQ(lists[1][4].Key() + "=" + lists[1][4].ValueText(), "sdk_unit_id=unit-1");
    EXPECT_EQ(lists[1][5].Key() + "=" + lists[1][5].ValueText(), "request_id=KEY_2");
    EXPECT_EQ(lists[1][6].Key() + "=" + lists[1][6].ValueText(), "ad_format=2");
}

TEST_F(SamplingTest, NetworkNamesBecomeParameterKeys) {
    // Spaces and hyphens drop out but underscores stay, a leading digit gets an a in front, and a
    // name with nothing left becomes empty. A long name is cut to 36 characters before the index
    // is added.
    for (const auto& [name, key] : std::vector<std::pair<std::string, std::string>>{
             {"Google AdMob", "GoogleAdMob_0"},
             {"360 Ads", "a360Ads_0"},
             {"  ", "empty_0"},
             {"DT-Exchange_v2", "DTExchange_v2_0"},
             {std::string(50, 'n'), std::string(36, 'n') + "_0"},
         }) {
        auto lists = LoadLatencyEventHelper::TransformLatencyEvent(Info(), Entries(1, name));
        EXPECT_EQ(lists->at(0).at(0).Key(), key) << name;
    }
}

TEST_F(SamplingTest, ABadLatencyTextSendsNothingAndIsLogged) {
    Mediation::Instance().SetDebugMode(true);
    auto handler = std::make_shared<RecordingHandler>();
    LoadLatencyEventHelper helper(handler);
    Api::RequestParameter request(AdFormat::Interstitial, "s", "27748");
    PlatformMedium medium;
    medium.SetPlatform(Platform::Applovin);
    // The unit has to be set up first: without that it would report nothing anyway, and the texts
    // below would not be put to the test.
    helper.OnInstantUpdate(request, Api::AdParameter(nullptr, "unit-1", medium));
    // The texts are an object instead of an array, an array of numbers, an entry without
    // placement_id, and no JSON at all.
    for (const char* text : {R"({"network_name":"x"})", R"([1,2])", R"([{"network_name":"x","latency":1,"load_status":1}])",
                             "not json"}) {
        AdErrorClient error;
        error.load_latency = text;
        helper.OnAdFailedToLoad("unit-1", error);
    }
    EXPECT_TRUE(handler->events.empty());
    EXPECT_TRUE(LogHas("placement_id"));  // the missing key is named
    // The text is a good one here, so it is the AdMob platform that yields no events.
    EXPECT_FALSE(LoadLatencyEventHelper::TransformLatencyEvent({"u", AdFormat::Reward, Platform::Admob, "k"}, Entries(1)));
}

TEST_F(SamplingTest, AFullScreenFillIsReportedOncePerAdIdAndABannerEveryTime) {
    auto handler = std::make_shared<RecordingHandler>();
    // Both helpers report to one handler, so its count is the sum of the two.
    LoadLatencyEventHelper interstitial(handler), banner(handler);
    PlatformMedium medium;
    medium.SetPlatform(Platform::Applovin);
    interstitial.OnInstantUpdate(Api::RequestParameter(AdFormat::Interstitial, "s", "27748"),
                                 Api::AdParameter(nullptr, "unit-1", medium));
    banner.OnInstantUpdate(Api::RequestParameter(AdFormat::Banner, "s", "27747"),
                           Api::AdParameter(nullptr, "unit-2", medium));
    auto fill = std::make_shared<RevenuePluginAd>();
    fill->id = "fill-1";
    fill->load_latency = Entries(2);
    for (int i = 0; i < 2; ++i) {
        interstitial.OnAdLoaded("unit-1", fill);
        banner.OnAdLoaded("unit-2", fill);
    }
    // The two entries fit in one event, so the interstitial adds one for fill-1 and the banner one
    // for each of its two loads: 1 + 2 = 3.
    EXPECT_EQ(handler->events.size(), 3u);
    interstitial.OnAdLoaded("unit-9", fill);  // a unit never set up
    EXPECT_EQ(handler->events.size(), 3u);
}

}  // namespace
