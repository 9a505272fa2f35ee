/*
 * Follows an install referrer from the Android plugin's callback to the Firebase events, the
 * stored campaign and the request to the conversion endpoint. A plain referrer is reported by its
 * utm values and in pieces, while one with a gclid marks the user as a campaign user and asks the
 * host named in ServiceEndpoints.json, whose reply becomes further events. Tests write that host
 * before starting the module, then answer the callback, then step frames until the loopback server
 * or the event list shows the result. A deep link campaign takes a shorter way and is handled
 * while the module starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "analytics/AnalyticsFixture.h"
#include "analytics/AttributeModule.h"
#include "analytics/attribution/FirebaseCampaignService.h"
#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "platform/android/ReferrerClasses.h"
#include "support/LoopbackServer.h"

using namespace Corvelle::Analysis;
using platform::android::ReferrerClasses;
using Params = std::vector<std::pair<std::string, std::string>>;

namespace {

class FirebaseReferrerCallbackTest : public qmtest::AnalyticsTest {
protected:
    // The path and user agent set here come back in the request: "?cid=7" follows "/mcc", and the
    // agent is sent as the User-Agent header.
    void SetUp() override {
        AnalyticsTest::SetUp();
        StartModule();
        ReferrerClasses::SetPath("?cid=7");
        ReferrerClasses::SetUserAgent("QmAgent/1.0");
    }
    std::shared_ptr<AttributeModule> StartAttribution() {
        auto module = std::make_shared<AttributeModule>();
        module->InitAPI();
        Frames(6);
        return module;
    }
    // Every LoopbackServer has its own base URL, so a test that makes one per case has to write
    // the file again each time.
    void WriteHost(const std::string& host) {
        engine::File::WriteAllText(std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "ServiceEndpoints.json",
                                   "{\"ConversionHost\": \"" + host + "\"}");
    }
    // Frames with real time between them, for the transfer.
    void FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(3);
    }
    // The text parameters of each event of that name, without the ones the
    // pipeline adds to every event.
    std::vector<Params> Events(const std::string& name) const {
        std::vector<Params> out;
        for (auto& e : FirebaseEvents()) {
            if (e.name != name) continue;
            Params p;
            for (auto& kv : e.parameters) {
                if (kv.key == "lib_net_status" || kv.key == "lib_event_timestamp" || kv.key == "lib_event_id") continue;
                std::string text;
                // Integers become decimal text, and any other type becomes the word "real", so a
                // floating value is checked for its presence and not its amount.
                if (auto* s = std::get_if<std::string>(&kv.value)) text = *s;
                else if (auto* i = std::get_if<std::int64_t>(&kv.value)) text = std::to_string(*i);
                else text = "real";
                p.emplace_back(kv.key, text);
            }
            out.push_back(p);
        }
        return out;
    }
};

TEST_F(FirebaseReferrerCallbackTest, AnOrdinaryReferrerIsReportedByItsUtmValuesAndInPieces) {
    auto module = StartAttribution();
    // The cases below all answer through this callback, so going on without it would be pointless.
    ASSERT_TRUE(ReferrerClasses::HasCallback());
    const std::string longReferrer(250, 'r');
    struct Case {
        std::optional<std::string> referrer;
        std::vector<Params> utm;
        std::vector<Params> pieces;
    };
    // Pieces hold at most 100 characters: 250 characters give referrer_0 and referrer_1 with 100
    // each and referrer_2 with 50. That referrer has no utm pair, so no utm event is expected, and
    // an absent referrer gives no event of either kind.
    const std::vector<Case> cases = {
        {"utm_source=google&utm_medium=cpc",
         {{{"utm_source", "google"}, {"utm_medium", "cpc"}}},
         {{{"referrer_0", "utm_source=google&utm_medium=cpc"}}}},
        {longReferrer,
         {},
         {{{"referrer_0", std::string(100, 'r')}, {"referrer_1", std::string(100, 'r')}, {"referrer_2", std::string(50, 'r')}}}},
        {std::nullopt, {}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.referrer.value_or("<absent>"));
        // One module serves all cases, so its recorded events are cleared before each answer.
        platform::sdk::AnalyticsSdk::Reset();
        ReferrerClasses::AnswerSuccess(c.referrer);  // from the plugin's thread
        Frames(3);
        EXPECT_EQ(Events("lib_google_install_referrer"), c.utm);
        EXPECT_EQ(Events("analysis_referrer"), c.pieces);
    }
}

TEST_F(FirebaseReferrerCallbackTest, AnEmptyClickIdStillMarksTheUserAndAsksTheEndpoint) {
    // Code 0 without data: the request is made and answered, but there is nothing to report from
    // it.
    qmtest::LoopbackServer server([](const auto&) { return qmtest::LoopbackServer::Reply{200, R"({"code":0})"}; });
    WriteHost(server.BaseUrl());
    qmtest::LogCapture log;
    auto module = StartAttribution();
    ReferrerClasses::AnswerSuccess("gclid=");
    FramesUntil([&] { return !server.Requests().empty(); });
    EXPECT_EQ(qmtest::LinesWith(log, "install referrer gclid info => get campaign from referrer =>NULL").size(), 1u);
    EXPECT_TRUE(AttributionStorage::CampaignUser());
    // The event carries the whole referrer text, "gclid=", and not the empty click id.
    EXPECT_EQ(Events("lib_campaign_user"), (std::vector<Params>{{{"campaign", "gclid="}}}));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // Everything is sent in the query string, so the POST has no body.
    EXPECT_TRUE(requests[0].body.empty());
    EXPECT_EQ(qmtest::LoopbackServer::Header(requests[0], "User-Agent"), "QmAgent/1.0");
    const auto& path = requests[0].path;
    // rfind with position 0 tests for a prefix. The timestamp changes from run to run, so the path
    // is checked up to it here and after it in the next check.
    EXPECT_EQ(path.rfind("/mcc?cid=7&app_event_type=first_open&timestamp=", 0), 0u) << path;
    EXPECT_NE(path.find("&eea=0&market_referrer_gclid=&pkg=" + engine::AppInfo::Identifier()), std::string::npos)
        << path;
    EXPECT_TRUE(Events("lib_google_deeplink_server").empty());  // code 0
}

TEST_F(FirebaseReferrerCallbackTest, TheClickIdIsEncodedAndTheAdEventsGiveOneCampaign) {
    // The quotes carry backslashes because this JSON is placed inside the "data" string of the
    // reply and is parsed a second time from there.
    const std::string adEvent =
        R"({\"ad_event_id\":\"e1\",\"conversion_metric\":\"m\",\"timestamp\":1.5,\"campaign_type\":\"t\",)"
        R"(\"campaign_id\":11,\"campaign_name\":\"NAME\",\"ad_type\":\"a\",\"external_customer_id\":12,)"
        R"(\"location\":13,\"network_type\":\"n\",\"network_subtype\":\"ns\",\"video_id\":\"v\",)"
        R"(\"keyword\":\"k\",\"match_type\":\"mt\",\"placement\":\"p\",\"ad_group_id\":14,)"
        R"(\"ad_group_name\":\"g\",\"creative_id\":\"c\"})";
    std::string second = adEvent;
    // The two ad events differ in campaign_name alone, which lets the checks below tell which one
    // became the stored campaign.
    second.replace(second.find("NAME"), 4, "OTHER");
    const std::string body = R"({"code":1,"data":"{\"ad_events\":[)" + adEvent + "," + second + R"(]}"})";
    qmtest::LoopbackServer server([&](const auto&) { return qmtest::LoopbackServer::Reply{200, body}; });
    WriteHost(server.BaseUrl());
    qmtest::LogCapture log;
    auto module = StartAttribution();
    // The click id ends at the next "&", so gbraid is not part of it. In a#b?c=d the reserved
    // characters become %23, %3F and %3D; sent raw, the "#" would cut off the rest of the query.
    ReferrerClasses::AnswerSuccess("gclid=a#b?c=d&gbraid=x");
    FramesUntil([&] { return !Events("lib_google_deeplink_server").empty(); });
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string tail = "&market_referrer_gclid=a%23b%3Fc%3Dd&pkg=" + engine::AppInfo::Identifier();
    EXPECT_EQ(requests[0].path.substr(requests[0].path.size() - tail.size()), tail);
    // The click id is not written in clear.
    EXPECT_TRUE(qmtest::LinesWith(log, "a%23b%3Fc%3Dd").empty());
    // The request line is still logged, so the check above passes because the id is left out and
    // not because the log is silent.
    EXPECT_EQ(qmtest::LinesWith(log, "url = ").size(), 1u);

    auto events = Events("lib_google_deeplink_server");
    // Each ad event is reported on its own, though the first one alone supplies the campaign.
    ASSERT_EQ(events.size(), 2u);
    std::vector<std::string> keys;
    for (auto& kv : events[0]) keys.push_back(kv.first);
    // The event's parameters follow the order of the keys in the JSON above, which the indexes
    // used below rely on: 4 is campaign_id and 5 is campaign_name.
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_event_id", "conversion_metric", "timestamp", "campaign_type",
                                              "campaign_id", "campaign_name", "ad_type", "external_customer_id",
                                              "location", "network_type", "network_subtype", "video_id", "keyword",
                                              "match_type", "placement", "ad_group_id", "ad_group_name",
                                              "creative_id"}));
    EXPECT_EQ(events[0][4].second, "11");
    EXPECT_EQ(events[1][5].second, "OTHER");
    EXPECT_EQ(AttributionStorage::GetCampaign(AttributionPlatform::Firebase), "NAME");
    EXPECT_EQ(module->GetCampaignDirectly(), "NAME");
}

TEST_F(FirebaseReferrerCallbackTest, WithoutAdEventsTheErrorsAndWarningsAreReported) {
    struct Case {
        const char* data;
        Params parameters;
    };
    // An empty object still produces one event, without parameters. With messages present, each
    // list is joined by "|", so e1 and e2 become "e1|e2".
    for (const Case& c : {Case{R"({})", {}},
                          Case{R"({\"errors\":[\"e1\",\"e2\"],\"warnings\":[\"w\"]})",
                               {{"errors", "e1|e2"}, {"warnings", "w"}}}}) {
        SCOPED_TRACE(c.data);
        platform::sdk::AnalyticsSdk::Reset();
        // Declared before the module, so the server is still running when the module pointer is
        // released at the end of the case.
        qmtest::LoopbackServer answer([&](const auto&) {
            return qmtest::LoopbackServer::Reply{200, std::string(R"({"code":3,"data":")") + c.data + "\"}"};
        });
        WriteHost(answer.BaseUrl());
        auto module = StartAttribution();
        ReferrerClasses::AnswerSuccess("gclid=abc");
        FramesUntil([&] { return !Events("lib_google_deeplink_server").empty(); });
        EXPECT_EQ(Events("lib_google_deeplink_server"), (std::vector<Params>{c.parameters}));
    }
}

TEST_F(FirebaseReferrerCallbackTest, WithoutAHostNothingIsSentAndThePluginErrorIsLogged) {
    qmtest::LoopbackServer server([](const auto&) { return qmtest::LoopbackServer::Reply{}; });
    qmtest::LogCapture log;
    auto module = StartAttribution();
    // WriteHost is not called in this test, so the click id leads to a log line in place of a
    // request.
    ReferrerClasses::AnswerSuccess("gclid=abc");
    ReferrerClasses::AnswerError("boom");
    Frames(20);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(qmtest::LinesWith(log, "No conversion host is configured").size(), 1u);
    // Marking the user does not depend on the request: the flag is set although nothing was sent.
    EXPECT_TRUE(AttributionStorage::CampaignUser());
    EXPECT_EQ(qmtest::LinesWith(log, "ANDROID_CALLBACK : Error   : boom").size(), 1u);
}

TEST_F(FirebaseReferrerCallbackTest, TheDeepLinkCampaignIsReportedCutAndStoredWhole) {
    // 120 characters, over the 100 that the event carries: the event gets the first 100, while the
    // log, the storage and the module keep all of them.
    const std::string campaign(120, 'd');
    // Has to be set before StartAttribution, which reads the deep link during its frames.
    ReferrerClasses::SetCampaign(campaign);
    qmtest::LogCapture log;
    auto module = StartAttribution();
    EXPECT_EQ(qmtest::LinesWith(log, "|[Attribution-Campaign]:get campaign from deeplink =>" + campaign).size(), 1u);
    EXPECT_EQ(Events("lib_google_deeplink"), (std::vector<Params>{{{"campaign", campaign.substr(0, 100)}}}));
    EXPECT_EQ(AttributionStorage::GetCampaign(AttributionPlatform::Firebase), campaign);
    EXPECT_EQ(module->GetCampaignDirectly(), campaign);
}

// Needs no fixture, as the text is built from the arguments alone. The "&", "=" and "#" of the
// package name are encoded as %26, %3D and %23, so they cannot start another parameter or end the
// query, and the path is put in front unchanged.
TEST(FirebaseReferrerRequestText, ThePackageNameGoesInAsOneValue) {
    const std::string text = FirebaseReferrerCallback::RequestText("?cid=7", 1.5, "a&b", "com.x&y=z#w");
    EXPECT_EQ(text, "?cid=7&app_event_type=first_open&timestamp=1.5&eea=0&market_referrer_gclid=a%26b&pkg=com.x%26y%3Dz%23w");
}

}  // namespace
