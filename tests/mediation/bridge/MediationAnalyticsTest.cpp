/*
 * Runs the mediation analytics against fakes and checks the names, the order and the exact
 * parameters of the events that come out. Loads go through the decorated API, whose inner API
 * holds the session callbacks until the test answers them. Shows start from a trigger call and go
 * on as the ad's own events are invoked: impression, paid, reward, click, close. The events land
 * in one fake, which the fixture turns into comparable texts. Tests move the fixture's clock by
 * hand, so durations and absolute times are checked as exact numbers.
 */
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TimeSpan.h"
#include "mediation/MediationFixture.h"
#include "mediation/RequestFakes.h"
#include "mediation/ScriptedAds.h"
#include "mediation/api/AbsAdLoader.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/ads/Reward.h"
#include "mediation/bridge/analytics/AnalyticsEventHandler.h"
#include "mediation/bridge/analytics/InitializeStatistical.h"
#include "mediation/bridge/analytics/MediationAnalyticApi.h"
#include "mediation/bridge/protocol/InitializedCallback.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/results/SessionResult.h"
#include "mediation/engine/results/SimpleErrorClient.h"
#include "mediation/engine/utils/Extensions.h"
#include "platform/sdk/ConsentInformation.h"

using Tarnwick::Api::AdFormat;
using Tarnwick::Api::AdValue;
using Tarnwick::Api::Platform;
using Tarnwick::Extension::Analytics::AnalyticsEventHandler;
using Tarnwick::Extension::Analytics::MediationAnalyticApi;
namespace Core = Tarnwick::Core;
using Strings = std::vector<std::string>;

namespace {

// Absolute times are expected as this value plus whatever the test has advanced, for example
// kStart + 1300 after steps of 300 and 1000.
constexpr std::int64_t kStart = 1714564800000;  // the fixture's clock, in GameTime milliseconds
// Closes the expected list of an ad event as long as no app id is set. A test that calls SetAppId
// has to spell these three entries out instead.
const Strings kTail{"app_id(String): ", "sdk_vcode(Int64): 2235", "sdk_vname(String): 7.9.2"};

// The standard library has no + for vectors. The left operand is a copy, so joining onto a shared
// constant such as requestTail leaves that constant unchanged.
Strings operator+(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The internal API under the decorator: it keeps each load's session
// callback for the test to answer.
class HeldApi : public Core::Api::IMediationApi {
public:
    // The loaded handlers are ignored here and in the other two loads, so a test can finish a load
    // only through Answer.
    void LoadBanner(const std::shared_ptr<Core::Api::BannerRequestParameter>&, Core::Api::SingleLoadedHandler,
                    Core::Api::SingleLoadedHandler, Core::Api::SessionCallback onSessionCallback) override {
        pending.push_back(std::move(onSessionCallback));
    }
    void LoadInterstitial(const Core::Api::RequestParameterPtr&, Core::Api::SingleLoadedHandler,
                          Core::Api::SessionCallback onSessionCallback) override {
        pending.push_back(std::move(onSessionCallback));
    }
    void LoadReward(const Core::Api::RequestParameterPtr&, Core::Api::SingleLoadedHandler,
                    Core::Api::SessionCallback onSessionCallback) override {
        pending.push_back(std::move(onSessionCallback));
    }
    // Answers the oldest load first. At least one load must be pending, because front() on an
    // empty vector is undefined. The callback is moved out and its slot erased before the call, so
    // a callback that starts another load can append to `pending` without disturbing the one that
    // is running.
    void Answer(const Core::SessionResult& result) {
        auto callback = std::move(pending.front());
        pending.erase(pending.begin());
        callback(result);
    }
    // Public so that a test can also check that a load got through the decorator to this API.
    std::vector<Core::Api::SessionCallback> pending;
};

// Holds the fake that receives the events and the helpers that build requests and triggers.
// Expected parameters are mostly compared as whole lists, so a changed order, type label or extra
// parameter fails a test just as a wrong value does.
class MediationAnalyticsTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        // Not a test package, so revenue reaches the listeners as it is.
        engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");
        analysis_ = Register<qmtest::AnalysisFake>();
    }

    // The decorator over an API that the test answers.
    std::shared_ptr<HeldApi> Decorate() {
        auto held = std::make_shared<HeldApi>();
        // The held API has to be in place before Proxy puts the decorator over it.
        Core::Mediation::Instance().SetApiDelegate(held);
        MediationAnalyticApi::Proxy();
        // If a second call wrapped the API again, each load event would be sent twice and the
        // exact name lists below would fail.
        MediationAnalyticApi::Proxy();  // once is enough
        return held;
    }

    // A request of the game's placement "p1" (key "KEY", scene "main") for
    // a unit at step 2 with the configured eCPM 1.5.
    static std::shared_ptr<qmtest::UnitRequest> Request(AdFormat format = AdFormat::Reward,
                                                        Platform platform = Platform::Applovin,
                                                        const std::string& unitId = "r1", int concurrent = 1024,
                                                        const std::vector<Core::PlatformMedium>& mediums = {},
                                                        Core::IRequestGroup* group = nullptr) {
        Core::Api::RequestParameterPtr reqParam;
        // A banner needs the derived parameter type: LoadBanner takes it, and the banner test
        // casts back to it with static_pointer_cast, which does no check at run time.
        if (format == AdFormat::Banner) {
            reqParam = std::make_shared<Core::Api::BannerRequestParameter>(
                "main", "p1", std::make_shared<Core::AdSize>(Core::AdSize::Banner), Tarnwick::Api::AdPosition::Bottom);
        } else {
            reqParam = std::make_shared<Core::Api::RequestParameter>(format, "main", "p1");
        }
        reqParam->RequestKey = "KEY";
        reqParam->SetCallByUser(true);
        // Comes out as load_method in the events, and it is one of the things that decide whether
        // a bi_ad event is sent.
        reqParam->Controller.concurrent = concurrent;
        // The units of the whole cascade. The value_higher and value_lower neighbours of a
        // Facebook unit are looked up here when the exchange switch is "on".
        reqParam->Controller.ad = mediums;
        Core::PlatformMedium medium;
        medium.SetPlatform(platform);
        // This is the id expected as unit_id in the events, not the text with the "test-" prefix
        // below, so mixing up the two would show.
        medium.placement_id = unitId;
        medium.extra_data.ecpm = 1.5f;
        medium.Index = 2;
        auto adParam = std::make_shared<Core::Api::AdParameter>(nullptr, "test-" + unitId, medium);
        return std::make_shared<qmtest::UnitRequest>(reqParam, adParam, group);
    }
    // Passes the loader by address. Keep the loader alive as long as an ad shown with this trigger
    // can still send events.
    static std::shared_ptr<Core::TriggerData> Trigger(Tarnwick::Aider::AbsAdLoader& loader, const std::string& scene) {
        return std::make_shared<Core::TriggerData>(&loader, scene, Tarnwick::Api::TriggerParams{});
    }

    Strings Names() const {
        Strings names;
        for (const auto& sent : analysis_->sent) names.push_back(sent.name);
        return names;
    }
    // Each parameter as "key(Type): value", in order.
    Strings Params(std::size_t index) const {
        // Uses at(), so a missing event throws and fails the test instead of reading past the end.
        Strings texts;
        for (const auto& parameter : analysis_->sent.at(index).parameters) texts.push_back(parameter.ToString());
        return texts;
    }
    void Advance(int milliseconds) { clock_->Advance(engine::TimeSpan::FromMilliseconds(milliseconds)); }

    // Collects events in the order they are sent. Tests clear `sent` before a step they want to
    // look at alone, which makes that step's first event index 0.
    std::shared_ptr<qmtest::AnalysisFake> analysis_;
};

// The request event is sent by the load call and the failure event by the answer. The 250 ms
// advanced between the two become request_time.
TEST_F(MediationAnalyticsTest, AFailedInterstitialLoadSendsItsRequestThenItsFailureWithTheTimeToTheResult) {
    auto held = Decorate();
    auto request = Request(AdFormat::Interstitial);
    // Set here so that a conf_id parameter appears after load_method. The other tests leave it
    // unset and expect no such parameter.
    request->ReqParam()->Controller.conf_id = "c9";
    int answered = 0;
    Core::Mediation::Instance().Api().LoadInterstitial(request->ReqParam(), nullptr,
                                                       [&](const Core::SessionResult&) { ++answered; });
    Advance(250);
    const auto result = Core::SessionResult::WithFailed(Core::MediationError::ByAllPlatformFailed, request->ReqParam());
    held->Answer(result);

    EXPECT_EQ(answered, 1) << "the caller hears the result";
    // Asserted rather than expected, because the lines below index into these events. The extra
    // parentheses keep the macro from taking the commas inside the braces as argument separators.
    ASSERT_EQ(Names(), (Strings{"interstitial_ad_request", "interstitial_ad_failed"}));
    const Strings requestTail{"request_key(String): KEY", "placement_id(String): p1", "load_method(Int64): 1024",
                              "conf_id(String): c9"};
    EXPECT_EQ(Params(0), (Strings{"request_scene(String): main", "cache(String): 0_0"} + requestTail + kTail));
    // The error text comes from the same helper that names it in production, so this line checks
    // that the text is carried and where it stands. Its wording is checked by the "5_no fill" case
    // further down.
    EXPECT_EQ(Params(1), (Strings{"request_scene(String): main", "request_time(Int64): 250",
                                  "error_massage(String): " + Core::Extensions::ToAnalyticsErrorMessage(*result.GetError())} +
                          requestTail + kTail));
}

TEST_F(MediationAnalyticsTest, ABannerLoadSendsOnlyItsRequestAndEachShowItsOwnShowEvent) {
    auto held = Decorate();
    auto request = Request(AdFormat::Banner, Platform::Admob, "b1");
    // Replaces the step 2 given by Request, so the expected lists below end with step 0.
    request->AdParam()->AdStep = 0;
    auto ad = std::make_shared<qmtest::ScriptedBannerAd>(request);
    const auto banner = std::static_pointer_cast<Core::Api::BannerRequestParameter>(request->ReqParam());
    // The caller passes no callbacks at all, so answering the load also shows that the decorator
    // copes with an absent session callback.
    Core::Mediation::Instance().Api().LoadBanner(banner, nullptr, nullptr, nullptr);
    held->Answer(Core::SessionResult::WithSuccess(ad));
    // The load has already been answered with success at this point, so a fill event for banners
    // would appear here.
    ASSERT_EQ(Names(), (Strings{"banner_ad_request"}));
    EXPECT_EQ(Params(0), (Strings{"request_scene(String): main", "request_key(String): KEY", "placement_id(String): p1",
                                  "load_method(Int64): 1024"} +
                          kTail))
        << "no cache for banners";

    Tarnwick::Aider::AbsAdLoader loader(AdFormat::Banner, "p1");
    Advance(40);
    ad->Show(Trigger(loader, "home"));
    ad->impression.Invoke();
    Advance(60);
    // Storage time keeps counting across shows: 40 at the first one, then 40 + 60 = 100 here. The
    // scene is taken from the trigger of the show in question, "level" instead of "home".
    ad->Show(Trigger(loader, "level"));
    EXPECT_EQ(Names(), (Strings{"banner_ad_request", "banner_ad_show", "banner_ad_impression", "banner_ad_show"}));
    const Strings adTail{"request_key(String): KEY", "placement_id(String): p1",  "load_method(Int64): 1024",
                         "unit_id(String): b1",      "platform(Int64): 50002",   "step(Int64): 0"};
    EXPECT_EQ(Params(1), (Strings{"impression_scene(String): home", "ad_storage_time(Int64): 40"} + adTail + kTail));
    EXPECT_EQ(Params(3), (Strings{"impression_scene(String): level", "ad_storage_time(Int64): 100"} + adTail + kTail));
    EXPECT_EQ(ad->shows, 2);
}

TEST_F(MediationAnalyticsTest, ARewardedFlowSendsItsEventsInOrderAndEndsWithOverNeverClosed) {
    auto held = Decorate();
    Tarnwick::Aider::AbsAdLoader loader(AdFormat::Reward, "p1");
    // Expected as levelid in the events from the trigger onwards. The request and fill events lack
    // it, as the load is made from the request parameter and knows nothing of this loader.
    loader.LocalExtraParams.LevelId(12);
    // Adds no event of its own to the list below. It runs at kStart, as does the load, and that is
    // the last_req_time the trigger reports.
    MediationAnalyticApi::CallLoadAdEventSingle(AdFormat::Reward);
    auto request = Request();
    auto ad = std::make_shared<qmtest::ScriptedFullScreenAd>(request);
    // These two are expected in the trigger, show, impression and over events, but not in the fill
    // event, which stops at the unit's fields.
    ad->ExtraData().NetworkId = "50002";
    ad->ExtraData().NetworkName = "AdMob";
    Core::Mediation::Instance().Api().LoadReward(request->ReqParam(), nullptr, nullptr);
    Advance(300);
    held->Answer(Core::SessionResult::WithSuccess(ad));
    Advance(1000);
    MediationAnalyticApi::CallFullScreenTriggerEvent("1_0", false, Trigger(loader, "level"), ad);
    ad->Show(Trigger(loader, "level"));
    Advance(100);
    ad->impression.Invoke();
    ad->paid.Invoke(AdValue{1500, "USD"}, nullptr);
    Advance(5000);
    // The reward has to come before the close: the over event is sent on close and reports whether
    // a reward was seen by then.
    ad->reward.Invoke(Core::Reward::Create());
    ad->closed.Invoke();

    ASSERT_EQ(Names(), (Strings{"reward_ad_request", "reward_ad_fill", "reward_ad_trigger", "reward_ad_show",
                                "reward_ad_impression", "reward_ad_paid", "reward_ad_over"}));
    const Strings requestTail{"request_key(String): KEY", "placement_id(String): p1", "load_method(Int64): 1024"};
    const Strings unit{"unit_id(String): r1", "platform(Int64): 50027", "step(Int64): 2"};
    const Strings network{"network_id(String): 50002", "network_name(String): AdMob"};
    const Strings extras{"levelid(Int64): 12"};
    EXPECT_EQ(Params(0), (Strings{"request_scene(String): main", "cache(String): 0_0"} + requestTail + kTail));
    EXPECT_EQ(Params(1), (Strings{"request_scene(String): main", "request_time(Int64): 300"} + requestTail + unit + kTail));
    // The storage time of 1300 is 300 + 1000, so it runs from when the request and ad were made
    // and not from the answer at 300.
    EXPECT_EQ(Params(2), (Strings{"cache(String): 1_0", "requesting(String): false", "impression_scene(String): level",
                                  "request_key(String): KEY", "placement_id(String): p1", "ad_storage_time(Int64): 1300",
                                  "last_req_time(Int64): " + std::to_string(kStart), "UMP_not_allowed(String): TRUE"} +
                          extras + unit + Strings{"load_method(Int64): 1024"} + network + kTail))
        << "the first trigger has no last trigger or impression time";
    EXPECT_EQ(Params(3), (Strings{"impression_scene(String): level", "ad_storage_time(Int64): 1300"} + requestTail +
                          unit + network + extras + kTail));
    EXPECT_EQ(Params(4), (Strings{"impression_scene(String): level", "ad_storage_time(Int64): 1400"} + requestTail +
                          unit + network + extras + kTail));
    EXPECT_EQ(Params(5), (Strings{"impression_scene(String): level", "revenue(Int64): 1500", "currency(String): USD"} +
                          requestTail + unit + extras + kTail))
        << "the paid event carries its own network fields, none here";
    // The impression_time of 5100 is 100 + 5000, so it counts from the show and not from the
    // impression event, which came 100 ms later.
    EXPECT_EQ(Params(6), (Strings{"impression_scene(String): level", "impression_time(Int64): 5100",
                                  "rewarded(String): True"} +
                          requestTail + unit + network + extras + kTail));

    // The next ad is closed before its reward; the trigger now knows the
    // last trigger and impression.
    analysis_->sent.clear();
    auto next = std::make_shared<qmtest::ScriptedFullScreenAd>(Request());
    Advance(1000);
    MediationAnalyticApi::CallFullScreenTriggerEvent("0_0", true, Trigger(loader, "home"), next);
    next->Show(Trigger(loader, "home"));
    next->closed.Invoke();
    ASSERT_EQ(Names(), (Strings{"reward_ad_trigger", "reward_ad_show", "reward_ad_over"}));
    const auto trigger = Params(0);
    // Picks the three time entries. Before them come cache, requesting, impression_scene,
    // request_key, placement_id and ad_storage_time at indexes 0 to 5.
    const Strings last(trigger.begin() + 6, trigger.begin() + 9);
    // This second trigger runs at kStart + 7400, yet kStart + 1300 is expected, the time of the
    // first one. The previous time must therefore be read before the current one is stored.
    EXPECT_EQ(last, (Strings{"last_req_time(Int64): " + std::to_string(kStart),
                             "last_trigger_time(Int64): " + std::to_string(kStart + 1300),
                             "last_imp_time(Int64): " + std::to_string(kStart + 1400)}));
    EXPECT_EQ(Params(2).at(2), "rewarded(String): False");
}

TEST_F(MediationAnalyticsTest, AShownAdsClicksReachTheGameAndItsStepsTheTraceWhenTheLogIsShown) {
    int clicks = 0;
    auto& clickEvent = Tarnwick::Api::VesmerMediation::Instance().OnAdClickedEvent();
    const auto listening = clickEvent.Add([&](const Tarnwick::Api::AdInfo*) { ++clicks; });
    // The steps looked up in the log at the end of this test are written only while the log is
    // shown.
    Core::Mediation::Instance().SetDebugMode(true);
    Tarnwick::Aider::AbsAdLoader loader(AdFormat::Interstitial, "p1");
    auto ad = std::make_shared<qmtest::ScriptedFullScreenAd>(Request(AdFormat::Interstitial, Platform::Admob));
    MediationAnalyticApi::CallFullScreenTriggerEvent("1_0", false, Trigger(loader, "level"), ad);
    ad->Show(Trigger(loader, "level"));
    ad->impression.Invoke();
    ad->clicked.Invoke();
    ad->closed.Invoke();
    // The event belongs to a singleton and the handler refers to a local, so it must not stay
    // registered after the test. It is removed before the checks, because a failing ASSERT would
    // leave the function early.
    clickEvent.Remove(listening);

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Names(), (Strings{"interstitial_ad_trigger", "interstitial_ad_show", "interstitial_ad_impression",
                                "interstitial_ad_click", "interstitial_ad_closed"}));
    for (const char* step : {"CallShowAd", "OnAdImpression", "OnAdClicked", "OnAdClosed"}) {
        EXPECT_TRUE(LogHas(step)) << step;
    }
}

TEST_F(MediationAnalyticsTest, EventNamesFollowTheFormatAndAnUnknownFormatIsRefused) {
    // A refused format is shown by its name if it has one, as with UnKnown, and otherwise by its
    // number, as with 7.
    const struct {
        AdFormat format;
        std::string action;
        std::string name;  // empty: refused with `error`
        std::string error;
    } cases[] = {
        {AdFormat::Reward, "display_failed", "reward_ad_display_faile", ""},
        {AdFormat::Interstitial, "display_failed", "interstitial_ad_display_failed", ""},
        {AdFormat::Banner, "display_failed", "banner_ad_display_failed", ""},
        {AdFormat::Reward, "show", "reward_ad_show", ""},
        {AdFormat::UnKnown, "show", "", "The adFormat [UnKnown] is not support."},
        {static_cast<AdFormat>(7), "show", "", "The adFormat [7] is not support."},
    };
    for (const auto& c : cases) {
        if (c.name.empty()) {
            try {
                AnalyticsEventHandler::GenerateEventName(c.format, c.action);
                // Reached only if nothing was thrown, so a name given to an unknown format fails
                // the test too.
                ADD_FAILURE() << c.error;
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(std::string(e.what()), c.error);
            }
        } else {
            EXPECT_EQ(AnalyticsEventHandler::GenerateEventName(c.format, c.action), c.name);
        }
    }

    // A show that fails carries the error's analytics text.
    for (const auto format : {AdFormat::Reward, AdFormat::Interstitial}) {
        // Both formats share one fake. Without this the second round would find six events, and
        // index 2 would still be the first round's failure.
        analysis_->sent.clear();
        Tarnwick::Aider::AbsAdLoader loader(format, "p1");
        auto ad = std::make_shared<qmtest::ScriptedFullScreenAd>(Request(format, Platform::Admob));
        MediationAnalyticApi::CallFullScreenTriggerEvent("1_0", false, Trigger(loader, "level"), ad);
        ad->Show(Trigger(loader, "level"));
        ad->failedToShow.Invoke(std::make_shared<Core::SimpleErrorClient>(5, "no fill"));
        ASSERT_EQ(analysis_->sent.size(), 3u);
        EXPECT_EQ(analysis_->sent[2].name, AnalyticsEventHandler::GenerateEventName(format, "display_failed"));
        // The text is the error's code, an underscore and its message: 5 and "no fill" give "5_no
        // fill".
        EXPECT_EQ(Params(2).at(1), "error_massage(String): 5_no fill");
    }
}

TEST_F(MediationAnalyticsTest, ATriggerWithNoAdReadySendsOnlyItsTriggerWithoutTheAdsFields) {
    Tarnwick::Aider::AbsAdLoader loader(AdFormat::Interstitial, "p2");
    MediationAnalyticApi::CallFullScreenTriggerEvent("0_0", true, Trigger(loader, "home"), nullptr);
    // Set between two otherwise equal triggers, so the second shows the id and also the time of
    // the first as last_trigger_time.
    Core::Mediation::Instance().SetAppId("app-7");
    MediationAnalyticApi::CallFullScreenTriggerEvent("0_0", true, Trigger(loader, "home"), nullptr);
    Settle(3);

    ASSERT_EQ(Names(), (Strings{"interstitial_ad_trigger", "interstitial_ad_trigger"})) << "and no show events";
    const Strings own{"cache(String): 0_0", "requesting(String): true", "impression_scene(String): home",
                      "placement_id(String): p2"};
    // No last_trigger_time and no last_req_time are expected here, so these recorded times must
    // not carry over from a test that ran earlier in the same process.
    EXPECT_EQ(Params(0), (own + Strings{"UMP_not_allowed(String): TRUE"} + kTail)) << "app_id empty while unknown";
    EXPECT_EQ(Params(1), (own + Strings{"last_trigger_time(Int64): " + std::to_string(kStart),
                                        "UMP_not_allowed(String): TRUE", "app_id(String): app-7",
                                        "sdk_vcode(Int64): 2235", "sdk_vname(String): 7.9.2"}));
}

TEST_F(MediationAnalyticsTest, UmpNotAllowedOnlyWhileTheMediationIsNotStartedAndConsentRefusesAds) {
    Tarnwick::Aider::AbsAdLoader loader(AdFormat::Reward, "p1");
    // Sends a fresh trigger and looks only at that one, hence the clear. A missing parameter and a
    // value other than "TRUE" both count as not flagged.
    const auto hasFlag = [&] {
        analysis_->sent.clear();
        MediationAnalyticApi::CallFullScreenTriggerEvent("0_0", false, Trigger(loader, "home"), nullptr);
        for (const auto& parameter : analysis_->sent.at(0).parameters) {
            if (parameter.Key() == "UMP_not_allowed") return parameter.ValueText() == "TRUE";
        }
        return false;
    };
    EXPECT_TRUE(hasFlag()) << "no consent yet";
    // Nothing starts the mediation in this test, so consent is all that changes between the two
    // calls.
    platform::sdk::ConsentInformation::SetConsentStatus(platform::sdk::ConsentStatus::NotRequired);
    platform::sdk::ConsentInformation::SetCanRequestAds(true);
    EXPECT_FALSE(hasFlag()) << "consent allows ads";
}

TEST_F(MediationAnalyticsTest, AMetaImpressionOfALevelCascadeEstimatesItsRevenueBeforeItsPaidAndBiddingEvents) {
    // The count shows where the broadcast falls among the events: 1 means that just the impression
    // had been sent. The info is copied, so the checks do not depend on the pointer after the
    // handler returns.
    std::vector<std::pair<std::size_t, Tarnwick::Api::AdInfo>> revenues;  // with the events sent before
    auto& revenueEvent = Tarnwick::Api::VesmerMediation::Instance().OnAdRevenuePaidEvent();
    const auto listening = revenueEvent.Add(
        [&](const Tarnwick::Api::AdInfo* info) { revenues.emplace_back(analysis_->sent.size(), *info); });
    // The Facebook unit at 1.5 lies between AdMob units at 2.0 and 1.0, which gives it a neighbour
    // on each side.
    const std::vector<Core::PlatformMedium> mediums{qmtest::Medium(Platform::Facebook, "fb1", 1.5f),
                                                    qmtest::Medium(Platform::Admob, "am-high", 2.0f),
                                                    qmtest::Medium(Platform::Admob, "am-low", 1.0f)};
    auto request = Request(AdFormat::Interstitial, Platform::Facebook, "fb1", 1026, mediums);
    request->ReqParam()->AdsGlobalConfig.adx_switch = "on";
    auto ad = std::make_shared<qmtest::ScriptedFullScreenAd>(request, 1.5);
    Tarnwick::Aider::AbsAdLoader loader(AdFormat::Interstitial, "p1");
    MediationAnalyticApi::CallFullScreenTriggerEvent("1_0", false, Trigger(loader, "level"), ad);
    ad->Show(Trigger(loader, "level"));
    // Drops the trigger and show events, so that index 0 below is the impression.
    analysis_->sent.clear();
    ad->impression.Invoke();
    ad->clicked.Invoke();
    revenueEvent.Remove(listening);

    ASSERT_EQ(Names(), (Strings{"interstitial_ad_impression", "interstitial_ad_paid", "bi_ad_impression",
                                "interstitial_ad_click", "bi_ad_click"}));
    ASSERT_EQ(revenues.size(), 1u) << "no broadcast for a click";
    EXPECT_EQ(revenues[0].first, 1u) << "after the impression, before the paid event";
    // The estimate from both neighbours is (0.75 * 1.0 + 2.0) / 2 = 1.375 per thousand
    // impressions, which is 1375 millionths for one.
    EXPECT_EQ(revenues[0].second.AdValue.Value, 1375);
    EXPECT_EQ(revenues[0].second.AdValue.CurrencyCode, "USD");
    EXPECT_EQ(revenues[0].second.Platform, 50001);
    EXPECT_EQ(revenues[0].second.UnitId, "fb1");
    const Strings adTail{"request_key(String): KEY", "placement_id(String): p1", "load_method(Int64): 1026",
                         "unit_id(String): fb1",     "platform(Int64): 50001",   "step(Int64): 2"};
    // The estimate of 1375 goes to the revenue listeners. The paid event is expected to carry -1
    // instead.
    EXPECT_EQ(Params(1), (Strings{"impression_scene(String): level", "revenue(Int64): -1", "currency(String): USD"} +
                          adTail + kTail));
    EXPECT_EQ(Params(2), (Strings{"impression_scene(String): level", "ad_storage_time(Int64): 0", "ad_style(Int64): 1",
                                  "value_higher(String): am-high", "value_lower(String): am-low"} +
                          adTail + kTail));
    // The click's bidding event differs from the impression's in its second entry: impression_time
    // in place of ad_storage_time. Both are 0 because the clock never moves in this test.
    EXPECT_EQ(Params(4), (Strings{"impression_scene(String): level", "impression_time(Int64): 0", "ad_style(Int64): 1",
                                  "value_higher(String): am-high", "value_lower(String): am-low"} +
                          adTail + kTail));
}

TEST_F(MediationAnalyticsTest, BiddingInsightOnlyForMetaAndAdMobOfTheLevelCascades) {
    const std::vector<Core::PlatformMedium> mediums{qmtest::Medium(Platform::Facebook, "fb1", 1.5f),
                                                    qmtest::Medium(Platform::Admob, "am1", 1.0f)};
    // Each refused row breaks one condition: AdMob outside the cascades (1024), Facebook outside
    // them (1025), and another platform inside one (1026). The Facebook row expects no paid event
    // either, so the revenue estimate keeps to the same limit.
    const struct {
        Platform platform;
        std::string unitId;
        int concurrent;
        Strings names;  // after an impression
    } cases[] = {
        {Platform::Admob, "am1", 1026, {"interstitial_ad_impression", "bi_ad_impression"}},
        {Platform::Admob, "am1", 1028, {"interstitial_ad_impression", "bi_ad_impression"}},
        {Platform::Admob, "am1", 1024, {"interstitial_ad_impression"}},
        {Platform::Facebook, "fb1", 1025, {"interstitial_ad_impression"}},
        {Platform::Applovin, "max1", 1026, {"interstitial_ad_impression"}},
    };
    for (const auto& c : cases) {
        auto request = Request(AdFormat::Interstitial, c.platform, c.unitId, c.concurrent, mediums);
        auto ad = std::make_shared<qmtest::ScriptedFullScreenAd>(request, 1.0);
        Tarnwick::Aider::AbsAdLoader loader(AdFormat::Interstitial, "p1");
        MediationAnalyticApi::CallFullScreenTriggerEvent("1_0", false, Trigger(loader, "level"), ad);
        ad->Show(Trigger(loader, "level"));
        analysis_->sent.clear();
        ad->impression.Invoke();
        EXPECT_EQ(Names(), c.names) << c.unitId << " " << c.concurrent;
        // Only these rows have a second event to read. As request_key follows ad_style directly,
        // no value_higher or value_lower stands between them.
        if (c.names.size() == 2) {
            EXPECT_EQ(Params(1).at(2), "ad_style(Int64): 1");
            EXPECT_EQ(Params(1).at(3), "request_key(String): KEY") << "no value neighbours for AdMob";
        }
    }
}

TEST_F(MediationAnalyticsTest, MetaValueScopeFollowsTheExchangeSwitchAndTheAdsGroup) {
    // With the switch unset the candidates are the AdMob units of the ad's
    // own group; without a group there are none.
    const std::vector<Core::PlatformMedium> mediums{qmtest::Medium(Platform::Admob, "am-top", 3.0f),
                                                    qmtest::Medium(Platform::Facebook, "fb1", 1.5f),
                                                    qmtest::Medium(Platform::Admob, "am-mid", 2.0f),
                                                    qmtest::Medium(Platform::Admob, "am-low", 1.0f)};
    // Lives outside the loop, so it outlasts the requests that are given its address.
    qmtest::EventGroup group;
    // The group holds only am-mid (2.0) and the Facebook unit itself (1.5), so there is a unit
    // above and none below.
    group.requests = {qmtest::Unit(mediums[2]), qmtest::Unit(mediums[1])};
    // With "on", the whole cascade counts and the nearest unit wins: am-mid at 2.0, not am-top at
    // 3.0. A side without a candidate is reported as "highest" or "lowest".
    const struct {
        std::string adxSwitch;
        bool inGroup;
        Strings scope;
    } cases[] = {
        {"on", false, {"value_higher(String): am-mid", "value_lower(String): am-low"}},
        {"", true, {"value_higher(String): am-mid", "value_lower(String): lowest"}},
        {"", false, {"value_higher(String): highest", "value_lower(String): lowest"}},
    };
    for (const auto& c : cases) {
        auto request = Request(AdFormat::Interstitial, Platform::Facebook, "fb1", 1026, mediums,
                               c.inGroup ? &group : nullptr);
        request->ReqParam()->AdsGlobalConfig.adx_switch = c.adxSwitch;
        auto ad = std::make_shared<qmtest::ScriptedFullScreenAd>(request, 1.5);
        Tarnwick::Aider::AbsAdLoader loader(AdFormat::Interstitial, "p1");
        MediationAnalyticApi::CallFullScreenTriggerEvent("1_0", false, Trigger(loader, "level"), ad);
        ad->Show(Trigger(loader, "level"));
        analysis_->sent.clear();
        ad->clicked.Invoke();
        ASSERT_EQ(Names(), (Strings{"interstitial_ad_click", "bi_ad_click"}));
        const auto click = Params(1);
        // Entries 3 and 4 are the two neighbours, after impression_scene, impression_time and
        // ad_style.
        EXPECT_EQ(Strings(click.begin() + 3, click.begin() + 5), c.scope) << c.adxSwitch << " " << c.inGroup;
    }
}

TEST_F(MediationAnalyticsTest, MetaRevenueEstimatesRoundToTheNearestHalvesToEven) {
    // A neighbour of -1 means there is none. The first three rows have an eCPM of 9, so wrongly
    // falling back to it would give 9000. In the fifth row a higher value of 0 yields the eCPM's
    // 1500 and not the 2125 that -1 would give, so 0 and -1 are not interchangeable.
    const struct {
        double higher, lower, ecpm;
        // An eCPM is a price per thousand impressions, so one impression in millionths is the eCPM
        // times 1000: 1.5 gives 1500. The 0.0025 row tells the rounding rules apart, since
        // rounding halves up would give 3.
        std::int64_t micros;
    } cases[] = {
        {2.0, 1.0, 9, 1375},   // (0.75 l + h) / 2
        {2.0, -1, 9, 1000},    // h / 2
        {-1, 1.0, 9, 2125},    // 2.125 l
        {-1, -1, 1.5, 1500},   // the unit's eCPM
        {0, 1.0, 1.5, 1500},   // a neighbour of value 0 is no neighbour
        {-1, -1, -2, 0},       // never below 0
        {-1, -1, 0.0025, 2},   // 2.5 to even
        {-1, -1, 0.0035, 4},   // 3.5 to even
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsEventHandler::EstimateFbRevenue(c.higher, c.lower, c.ecpm), c.micros)
            << c.higher << " " << c.lower << " " << c.ecpm;
    }
}

TEST_F(MediationAnalyticsTest, AnAnalyticsFaultNeverReachesTheLoadOrTheShow) {
    auto held = Decorate();
    // A request of no known format cannot be named: the load still runs and
    // its caller still hears the result.
    auto request = Request(AdFormat::UnKnown);
    engine::Debug::SetEcho(false);
    int answered = 0;
    EXPECT_NO_THROW(Core::Mediation::Instance().Api().LoadReward(request->ReqParam(), nullptr,
                                                                 [&](const Core::SessionResult&) { ++answered; }));
    // The load reached the inner API although its event has no valid name. This must hold before
    // Answer, which needs a pending callback.
    ASSERT_EQ(held->pending.size(), 1u);
    held->Answer(Core::SessionResult::WithFailed(Core::MediationError::ByAllPlatformFailed, request->ReqParam()));
    Tarnwick::Aider::AbsAdLoader loader(AdFormat::UnKnown, "p1");
    // The trigger takes a different path from the load but needs an event name as well, so it has
    // to contain the same fault itself.
    EXPECT_NO_THROW(MediationAnalyticApi::CallFullScreenTriggerEvent("0_0", false, Trigger(loader, "home"), nullptr));
    engine::Debug::SetEcho(true);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(analysis_->sent.empty());
}

}  // namespace

namespace {

TEST_F(MediationAnalyticsTest, NetworksAddTheirStartPairsInAnswerOrderAndPassTheAnswerOn) {
    Tarnwick::Extension::Analytics::InitializeStatistical statistical;
    statistical.OnInitializeStart();
    statistical.OnInitializeThirdAdsSdkStart();
    // Keeps the callback that each network is given, so the test can answer them later and in an
    // order other than the start order.
    std::map<int, std::shared_ptr<Tarnwick::Plugins2::Protocol::IInitializedCallback>> started;
    std::vector<std::string> passedOn;
    for (const int id : {50002, 50027, 50001}) {
        auto caller = std::make_shared<Tarnwick::Plugins2::Protocol::InitializedCallback>();
        // The id is captured by value because the loop variable is gone by the time the callback
        // runs. The sign records whether the caller was told of success or failure.
        caller->AddInitializeEvent([&, id](bool succeed) { passedOn.push_back(std::to_string(id) + (succeed ? "+" : "-")); });
        Tarnwick::Extension::PlatformInfo info;
        info.platformId = id;
        statistical.ExecuteInitializePlatform(
            info, caller, [&](const Tarnwick::Extension::PlatformInfo& platformInfo, auto callback) {
                // Stores the callback instead of answering, as a network would that finishes its
                // start-up later.
                started[platformInfo.platformId] = std::move(callback);
            });
    }
    Advance(70);
    // 50027 started second but answers first, at 70 ms. 50002 follows at 70 + 30 = 100, and its
    // pair is therefore expected second.
    started.at(50027)->OnInitialized(false);
    Advance(30);
    started.at(50002)->OnInitialized(true);  // 50001 never answers
    statistical.OnInitializeThirdAdsSdkEnd();
    statistical.OnInitializeEnd();

    EXPECT_EQ(passedOn, (Strings{"50027-", "50002+"}));
    ASSERT_EQ(Names(), (Strings{"lib_mediation_initialize"}));
    // A network without an answer leaves no pair, so 50001 is absent and does not hold the event
    // back. Both totals are 100 because the two spans begin together and end together on the
    // test's clock.
    EXPECT_EQ(Params(0), (Strings{"init_success_50027(String): false", "init_time_50027(Int64): 70",
                                  "init_success_50002(String): true", "init_time_50002(Int64): 100",
                                  "init_third_ads_sdk_time(Int64): 100", "total_time(Int64): 100",
                                  "success(String): false"}))
        << "the mediation has not started";
}

}  // namespace
