/*
 * Checks how the events of a request group become named analytics events with exact parameters. A
 * test raises an event on group_, AdsLogEventHandler turns it into a log entry,
 * AdsLogAnalyticsExecutor queues it and hands on one entry a frame, and AnalysisFake collects what
 * was sent. Run() has to come before Request(), since it makes the request parameters and connects
 * the handler to the group. Frames must be stepped, usually by Drain(), before the sent events are
 * read. The tests move the clock by hand, which makes the durations exact.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/TimeSpan.h"
#include "mediation/MediationFixture.h"
#include "mediation/RequestFakes.h"
#include "mediation/ScriptedAds.h"
#include "mediation/api/AbsAdLoader.h"
#include "mediation/bridge/analytics/adslog/AdsLogAnalyticsExecutor.h"
#include "mediation/bridge/analytics/adslog/AdsLogEventHandler.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/logic/BaseLogic.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/results/SimpleErrorClient.h"
#include "mediation/engine/sampling/LoadLatencyEventHandlerImpl.h"
#include "mediation/engine/sampling/LoadLatencyEventHelper.h"

using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
using Tarnwick::Extension::AdAnalytics::AdsLog::AdsLogAnalyticsExecutor;
using Tarnwick::Extension::Analytics::AdsLog::AdsLogEventHandler;
namespace Core = Tarnwick::Core;
using Strings = std::vector<std::string>;

namespace {

// std::vector has no operator+. The left side is taken by value, so shared constants such as kBase
// stay unchanged when expected lists are chained together.
Strings operator+(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class AdsLogTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        // The fake is registered after the base set-up and keeps what was sent in order, so an
        // index into its list is the position of an event.
        analysis_ = Register<qmtest::AnalysisFake>();
    }

    // A run of placement "p1" (key "KEY", configuration "c1") over one group.
    std::shared_ptr<AdsLogEventHandler> Run(AdFormat format = AdFormat::Interstitial, int concurrent = 1025) {
        // Each call replaces reqParam_, so requests made afterwards belong to the newest run.
        reqParam_ = std::make_shared<Core::Api::RequestParameter>(format, "main", "p1");
        reqParam_->RequestKey = "KEY";
        reqParam_->Controller.conf_id = "c1";
        // This number is logged unchanged as load_method.
        reqParam_->Controller.concurrent = concurrent;
        auto handler = std::make_shared<AdsLogEventHandler>(reqParam_);
        // Connects the handler to the group; events raised on the group before this call would not
        // be logged.
        handler->NotifyBeforeStartRequestGroups({group_});
        return handler;
    }
    // A request of the run's group for that unit, raised as made.
    std::shared_ptr<qmtest::UnitRequest> Request(Platform platform, const std::string& unitId, int step = 0) {
        auto medium = qmtest::Medium(platform, unitId);
        // The step is logged by itself and also ends the request id: key "KEY" with step 3 gives
        // KEY_3.
        medium.Index = step;
        // The request gets a plain pointer to the group, so group_ must not be replaced while a
        // request of it is still in use.
        auto request = std::make_shared<qmtest::UnitRequest>(reqParam_, qmtest::Unit(medium), group_.get());
        // Raising the event queues an adslog_request, so each use of this helper adds one entry
        // ahead of whatever the test raises next.
        group_->request.Invoke(request);
        return request;
    }
    // The events that left by now, as name and parameters.
    Strings Sent(std::size_t index) const {
        // The name takes position 0 and the parameters follow from 1. at() throws for an event
        // that was not sent, which fails the test instead of reading past the end.
        Strings texts{analysis_->sent.at(index).name};
        for (const auto& parameter : analysis_->sent.at(index).parameters) texts.push_back(parameter.ToString());
        return texts;
    }
    Strings Names() const {
        Strings names;
        for (const auto& sent : analysis_->sent) names.push_back(sent.name);
        return names;
    }
    // The count is read once, before any frame runs. With five entries queued this steps six
    // frames, one for each entry and one spare.
    void Drain() { Frames(static_cast<int>(AdsLogAnalyticsExecutor::Count()) + 1); }
    // Moves the time without stepping a frame, so queued entries stay where they are.
    void Advance(int milliseconds) { clock_->Advance(engine::TimeSpan::FromMilliseconds(milliseconds)); }

    std::shared_ptr<qmtest::AnalysisFake> analysis_;
    std::shared_ptr<qmtest::EventGroup> group_ = std::make_shared<qmtest::EventGroup>();
    Core::Api::RequestParameterPtr reqParam_;
};

// The parameters that open each event of an interstitial run in mode 1025. Runs with another
// format or mode need their own list.
const Strings kBase{"config_id(String): c1", "ad_format(Int64): 1", "load_method(Int64): 1025",
                    "placement_id(String): p1"};

TEST_F(AdsLogTest, AFullScreenRequestLogsEachStepWithTheTimeSinceTheOneBefore) {
    auto handler = Run();
    auto request = Request(Platform::Admob, "am1", 3);
    const Strings unit{"request_id(String): KEY_3", "platform(Int64): 50002", "step(Int64): 3",
                       "sdk_app_id(String): ", "sdk_unit_id(String): am1"};
    Advance(200);
    auto ad = std::make_shared<qmtest::ScriptedFullScreenAd>(request, 2.0);
    // Comes out as upward 4 on the impression; the fill and the click carry no such parameter.
    ad->ExtraData().MaxAdImpressionType4CsMax = Core::MaxAdImpressionType4CsMax::UpwardSuccess;
    group_->loaded.Invoke(ad);
    Tarnwick::Aider::AbsAdLoader loader(AdFormat::Interstitial, "p1");
    // The trigger's "level" becomes the scene of the impression and the click. No time passes
    // between fill and show, so the impression's 300 would be the same counted from either.
    ad->Show(std::make_shared<Core::TriggerData>(&loader, "level", Tarnwick::Api::TriggerParams{}));
    Advance(300);
    ad->impression.Invoke();
    Advance(50);
    ad->clicked.Invoke();
    // A failed show counts its duration from the request, not from the step before: 200 + 300 + 50
    // = 550.
    ad->failedToShow.Invoke(std::make_shared<Core::SimpleErrorClient>(7, "gone"));

    EXPECT_TRUE(analysis_->sent.empty()) << "nothing leaves before the frame step";
    Drain();
    ASSERT_EQ(Names(), (Strings{"adslog_request", "adslog_filled", "adslog_imp", "adslog_click", "adslog_error"}));
    EXPECT_EQ(Sent(0), (Strings{"adslog_request"} + kBase + unit));
    EXPECT_EQ(Sent(1), (Strings{"adslog_filled"} + kBase + unit +
                           Strings{"duration(Int64): 200", "filled_value(Double): 2"}));
    EXPECT_EQ(Sent(2), (Strings{"adslog_imp"} + kBase + unit +
                           Strings{"scene(String): level", "duration(Int64): 300", "upward(Int64): 4",
                                   "filled_value(Double): 2"}))
        << "upward under mode 1025";
    EXPECT_EQ(Sent(3), (Strings{"adslog_click"} + kBase + unit + Strings{"scene(String): level", "duration(Int64): 50"}));
    // The message joins the error's code and text with an underscore: 7 and "gone" give 7_gone.
    EXPECT_EQ(Sent(4), (Strings{"adslog_error"} + kBase + unit +
                           Strings{"duration(Int64): 550", "err_type(Int64): 2", "err_msg(String): 7_gone"}));
}

TEST_F(AdsLogTest, BidsAndFailuresLogTheirOwnEventsAndAnUnknownCreativeReasonIsOnlyLogged) {
    auto handler = Run(AdFormat::Reward, 1024);
    auto bidder = Request(Platform::Facebook, "fb1", 0);
    auto other = Request(Platform::Admob, "am1", 1);
    auto loser = Request(Platform::Facebook, "fb2", 2);
    // The three requests were made at the same moment, so the bid response and both failures share
    // the duration 120.
    Advance(120);
    auto bid = std::make_shared<qmtest::ScriptedFullScreenAd>(bidder, 3.0);
    // The win comes first because it is what introduces this ad to the handler, which then logs
    // the creative requests raised on it.
    group_->bidWin.Invoke(bid);
    bid->OnBiddingCreativeRequestEvent().Invoke(Core::RequestFacebookCreativeReason::AfterWaiting);
    qmtest::LogCapture log;
    // Echo is off just around the expected complaint. LogCapture still receives it, as the check
    // below shows.
    engine::Debug::SetEcho(false);
    // 5 matches no reason the handler knows. It writes a log line and queues no event, so two
    // adslog_bidding_ad_request entries remain from three calls.
    bid->OnBiddingCreativeRequestEvent().Invoke(static_cast<Core::RequestFacebookCreativeReason>(5));
    engine::Debug::SetEcho(true);
    bid->OnBiddingCreativeRequestEvent().Invoke(Core::RequestFacebookCreativeReason::WinBeforeWaiting);
    group_->loadFailure.Invoke(other, std::make_shared<Core::SimpleErrorClient>(3, "no fill"));
    group_->bidFailure.Invoke(loser, std::make_shared<Core::SimpleErrorClient>(4, "lost"));
    Drain();

    EXPECT_TRUE(log.Contains("Unknown reason: 5"));
    ASSERT_EQ(Names(), (Strings{"adslog_request", "adslog_request", "adslog_request", "adslog_bidding_response",
                                "adslog_bidding_ad_request", "adslog_bidding_ad_request", "adslog_error",
                                "adslog_error"}));
    const Strings base{"config_id(String): c1", "ad_format(Int64): 2", "load_method(Int64): 1024",
                       "placement_id(String): p1"};
    const Strings fb1{"request_id(String): KEY_0", "platform(Int64): 50001", "step(Int64): 0", "sdk_app_id(String): ",
                      "sdk_unit_id(String): fb1"};
    EXPECT_EQ(Sent(3), (Strings{"adslog_bidding_response"} + base + fb1 + Strings{"duration(Int64): 120"}));
    EXPECT_EQ(Sent(4), (Strings{"adslog_bidding_ad_request"} + base + fb1 +
                           Strings{"request_opportunity(String): after_waiting"}));
    EXPECT_EQ(Sent(5).back(), "request_opportunity(String): win_before_waiting");
    // err_type tells the failures apart: 0 for a failed load, 1 for a lost bid, and 2 for the
    // failed show in the test above.
    const auto loadError = Sent(6);
    const auto bidError = Sent(7);
    EXPECT_EQ(Strings(loadError.end() - 3, loadError.end()),
              (Strings{"duration(Int64): 120", "err_type(Int64): 0", "err_msg(String): 3_no fill"}));
    EXPECT_EQ(Strings(bidError.end() - 4, bidError.end()),
              (Strings{"sdk_unit_id(String): fb2", "duration(Int64): 120", "err_type(Int64): 1",
                       "err_msg(String): 4_lost"}));
}

TEST_F(AdsLogTest, TenEventsMadeInOneFrameLeaveOneAFrameInOrder) {
    auto handler = Run();
    for (int step = 0; step < 10; ++step) Request(Platform::Admob, "u" + std::to_string(step), step);
    for (std::size_t frame = 1; frame <= 10; ++frame) {
        Step();
        // ASSERT rather than EXPECT, because the next line reads the event that this count
        // promises.
        ASSERT_EQ(analysis_->sent.size(), frame);
        // Position 5 follows the name and the four base parameters. Frame 1 must bring KEY_0 and
        // frame 10 KEY_9.
        EXPECT_EQ(Sent(frame - 1).at(5), "request_id(String): KEY_" + std::to_string(frame - 1));
    }
    // Further frames must not send anything again.
    Frames(3);
    EXPECT_EQ(analysis_->sent.size(), 10u);
}

TEST_F(AdsLogTest, ABannerRunLogsNothing) {
    auto handler = Run(AdFormat::Banner);
    auto request = Request(Platform::Admob, "b1");
    group_->loaded.Invoke(std::make_shared<qmtest::ScriptedBannerAd>(request, 1.0));
    group_->loadFailure.Invoke(request, std::make_shared<Core::SimpleErrorClient>(3, "no fill"));
    // Checked before any frame runs: the request, the fill and the failure were not even queued,
    // rather than queued and dropped later.
    EXPECT_EQ(AdsLogAnalyticsExecutor::Count(), 0u);
    Frames(3);
    EXPECT_TRUE(analysis_->sent.empty());
}

TEST_F(AdsLogTest, AClickWithoutAnImpressionHasNoDuration) {
    auto handler = Run();
    auto request = Request(Platform::Admob, "am1");
    auto ad = std::make_shared<qmtest::ScriptedFullScreenAd>(request, 2.0);
    group_->loaded.Invoke(ad);
    Tarnwick::Aider::AbsAdLoader loader(AdFormat::Interstitial, "p1");
    ad->Show(std::make_shared<Core::TriggerData>(&loader, "level", Tarnwick::Api::TriggerParams{}));
    // These 80 milliseconds must not appear in the click: without an impression there is no
    // starting point, and -1 stands in for the duration.
    Advance(80);
    ad->clicked.Invoke();
    Drain();
    ASSERT_EQ(Names(), (Strings{"adslog_request", "adslog_filled", "adslog_click"}));
    EXPECT_EQ(Sent(2).back(), "duration(Int64): -1");
}

TEST_F(AdsLogTest, AFillCarriesItsValueUnlessItIsMetasOrNone) {
    const struct {
        Platform platform;
        double value;
        bool carried;
    } cases[] = {
        {Platform::Admob, 2.5, true},
        {Platform::Applovin, 0.4, true},
        {Platform::Facebook, 3.0, false},
        {Platform::Admob, 0, false},
    };
    for (const auto& c : cases) {
        // The fake lives for the whole test, so the previous round's events are cleared to keep
        // the indices starting at 0.
        analysis_->sent.clear();
        // A new group has no handlers from the round before. It has to be made before Run(), which
        // connects the handler to whatever group_ holds then.
        group_ = std::make_shared<qmtest::EventGroup>();
        auto handler = Run();
        auto request = Request(c.platform, "u1");
        group_->loaded.Invoke(std::make_shared<qmtest::MediationAdStub>(reqParam_, request->AdParam(), c.value));
        Drain();
        ASSERT_EQ(Names(), (Strings{"adslog_request", "adslog_filled"}));
        // rfind with position 0 tests for a prefix. The value is the last parameter when present;
        // otherwise another parameter ends the list and the test gives false.
        const bool carried = Sent(1).back().rfind("filled_value(Double): ", 0) == 0;
        EXPECT_EQ(carried, c.carried) << static_cast<int>(c.platform) << " " << c.value;
    }
}

TEST_F(AdsLogTest, ALevelCascadeOnAdMobMarksItsAdMobRequestsWithTierAndOrder) {
    auto handler = Run(AdFormat::Interstitial, 1026);
    auto first = qmtest::Unit(qmtest::Medium(Platform::Admob, "am1"));
    auto second = qmtest::Unit(qmtest::Medium(Platform::Admob, "am2"));
    // Filled in after Run() but before the requests are raised, because their log entries take the
    // tier and the order from it.
    handler->CsConf.emplace();
    handler->CsConf->CsPlatform = Platform::Admob;
    handler->CsConf->Level = 3;
    // Listed in reverse on purpose: cs_order is the position in this list, not the order of the
    // requests. am1 is raised first and gets 1, am2 gets 0, and am3, which is not listed, gets -1.
    handler->CsConf->OptimizedSelectCsPlatformRequests = {second, first};
    for (const auto& adParam : {first, second, qmtest::Unit(qmtest::Medium(Platform::Admob, "am3")),
                                qmtest::Unit(qmtest::Medium(Platform::Facebook, "fb1"))}) {
        // Built by hand because Request() makes a new unit of its own, while here the same first
        // and second objects that the list holds have to be raised.
        group_->request.Invoke(std::make_shared<qmtest::UnitRequest>(reqParam_, adParam, group_.get()));
    }
    Drain();
    ASSERT_EQ(analysis_->sent.size(), 4u);
    // The tier and the order come last, so two parameters are enough; for Facebook the same two
    // places show the ordinary unit parameters.
    const auto tail = [&](std::size_t index) {
        const auto sent = Sent(index);
        return Strings(sent.end() - 2, sent.end());
    };
    EXPECT_EQ(tail(0), (Strings{"admob_cs_tier(Int64): 3", "cs_order(Int64): 1"}));
    EXPECT_EQ(tail(1), (Strings{"admob_cs_tier(Int64): 3", "cs_order(Int64): 0"}));
    EXPECT_EQ(tail(2), (Strings{"admob_cs_tier(Int64): 3", "cs_order(Int64): -1"}));
    EXPECT_EQ(tail(3), (Strings{"sdk_app_id(String): ", "sdk_unit_id(String): fb1"})) << "none for Meta";
}

TEST_F(AdsLogTest, TwentyLatencyEntriesLeaveAsTwoEventsThroughTheQueue) {
    // Twenty entries of one network, with latencies from 100 to 119 and a null load status that
    // must not stop the conversion.
    std::string text = "[";
    for (int i = 0; i < 20; ++i) {
        text += (i ? "," : "") + std::string(R"({"network_name":"Google AdMob","placement_id":"p)") +
                std::to_string(i) + R"(","latency":)" + std::to_string(100 + i) + R"(,"load_status":null})";
    }
    text += "]";
    const Core::LoadLatencyInfo info{"unit-1", AdFormat::Reward, Platform::Applovin, "KEY_2"};
    Core::LoadLatencyEventHandlerImpl().SendLatencyEvent(*Core::LoadLatencyEventHelper::TransformLatencyEvent(info, text));
    EXPECT_TRUE(analysis_->sent.empty());
    Step();
    EXPECT_EQ(Names(), (Strings{"adslog_load_latency"}));
    Step();
    ASSERT_EQ(Names(), (Strings{"adslog_load_latency", "adslog_load_latency"}));
    // The network's name loses its space in the key. The second event opens with entry 16, so
    // entries 0 to 15 went into the first and the last four into this one.
    EXPECT_EQ(analysis_->sent[1].parameters.at(0).Key(), "GoogleAdMob_16");
}

TEST_F(AdsLogTest, TheDecisionLogicLogsEveryRequestOfItsGroups) {
    for (auto platform : {Platform::Admob, Platform::Facebook}) {
        Core::Mediation::Instance().SetPlatformClient(platform, std::make_shared<qmtest::FakePlatformClient>());
    }
    qmtest::FakeRequests requests;
    // am1, given 2, is requested first, and am2, given 1, follows once am1 has failed.
    auto reqParam = qmtest::Placement(AdFormat::Interstitial,
                                      {qmtest::Medium(Platform::Admob, "am1", 2), qmtest::Medium(Platform::Admob, "am2", 1)});
    // No log handler is made here: the logic that Mediation provides has to connect it to its
    // groups itself.
    auto logic = std::dynamic_pointer_cast<Core::BaseLogic>(Core::Mediation::Instance().ProvideLogic(reqParam));
    ASSERT_TRUE(logic);
    logic->Start();
    // The request is made on a later frame, so the test waits for it before deciding its outcome.
    SettleUntil([&] { return requests.Made("am1"); }, 50);
    requests["am1"].Fail(3);
    SettleUntil([&] { return requests.Made("am2"); }, 50);
    requests["am2"].Succeed(1.0);
    // Eight frames are enough for the four expected entries at one a frame, and would also bring
    // out an unwanted extra one.
    Frames(8);
    EXPECT_EQ(Names(), (Strings{"adslog_request", "adslog_error", "adslog_request", "adslog_filled"}));
}

}  // namespace
