/*
 * Checks how a single ad request is picked, started, timed out, stopped and finished against a
 * fake plugin. Tests script what a unit's loads answer, build the request through the transformer
 * under a stub group, start it, and move the frame clock until the answer or the time-out comes
 * in. What the request reports is counted in a small record, and some tests also look at the
 * plugin calls, the client parameters or the stored fill records.
 */
#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "mediation/api/AdCacheHolder.h"
#include "mediation/api/PlatformExtension.h"
#include "mediation/api/ads/IMediationAd.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/database/DatabaseHandler.h"
#include "mediation/engine/group/IRequestGroup.h"
#include "mediation/engine/request/BaseRequest.h"
#include "mediation/engine/request/EmptyRequest.h"
#include "mediation/engine/request/RequestToken.h"
#include "mediation/engine/request/RequestTransformer.h"
#include "mediation/engine/request/SingleBannerRequest.h"
#include "mediation/engine/request/SingleFullScreenRequest.h"
#include "mediation/engine/request/TimesBannerRequest.h"
#include "mediation/engine/request/TimesFullScreenRequest.h"
#include "mediation/MediationFixture.h"
#include "mediation/RequestFakes.h"
#include "platform/android/adplugin/AdPluginScenario.h"

using namespace Tarnwick::Core;
using platform::android::AdPluginClasses;
using platform::android::AdPluginScenario;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;

namespace {

// The group a request reports to: only its logic's request is read.
class StubGroup : public IRequestGroup {
public:
    explicit StubGroup(Api::RequestParameterPtr request) : logic_(std::move(request)) {}
    engine::Event<RequestPtr>& OnSingleRequestEvent() override { return onRequest_; }
    // Getters with the same signature share one event, so a listener added here could not tell a
    // bidding success from a load. The tests listen on the request itself instead.
    engine::Event<MediationAdPtr>& OnSingleBiddingSuccessEvent() override { return onAd_; }
    engine::Event<RequestPtr, AdErrorPtr>& OnSingleBiddingFailureEvent() override { return onError_; }
    engine::Event<MediationAdPtr>& OnRawAdLoadedEvent() override { return onAd_; }
    engine::Event<MediationAdPtr>& OnSingleLoadedEvent() override { return onAd_; }
    engine::Event<RequestPtr, AdErrorPtr>& OnSingleFailToLoadEvent() override { return onError_; }
    engine::Event<GroupResult>& OnResultEvent() override { return onResult_; }
    // The getter is const but its result is a mutable pointer, hence the cast. It points into this
    // object and lasts no longer than it does.
    IControllerLogic* ControllerLogic() const override { return const_cast<qmtest::HoldingLogic*>(&logic_); }
    const std::vector<Api::AdParameterPtr>& Requests() const override { return units_; }
    void Start() override {}
    void Stop() override {}
    bool IsFinished() const override { return false; }

private:
    qmtest::HoldingLogic logic_;
    std::vector<Api::AdParameterPtr> units_;
    engine::Event<RequestPtr> onRequest_;
    engine::Event<MediationAdPtr> onAd_;
    engine::Event<RequestPtr, AdErrorPtr> onError_;
    engine::Event<GroupResult> onResult_;
};

// What a request told its group.
struct Heard {
    // The handlers hold a reference to this record, so it is declared before its request and must
    // outlive it. failures keeps the codes in the order they came, and ad is the latest one
    // loaded.
    int requests = 0, raw = 0, loaded = 0, completed = 0;
    std::vector<int> failures;
    MediationAdPtr ad;
};

class RequestsTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");
        analysis_ = Register<qmtest::AnalysisFake>();
    }

    // A load of `format` for one unit of `platform`, its request made as a
    // group makes it, and what it reports kept in `heard`.
    RequestPtr Make(AdFormat format, Platform platform, const std::string& unitId, Heard& heard,
                    int concurrent = 1024, const AdsGlobalConfig& global = {}, double floor = 0) {
        // The unit gets two ids: scripts go by unitId, while the placement id has a prefix. For m1
        // the placement is placed-m1, which is the form the mapping in the global config uses as
        // its key. The settings go onto the parameter first, since making the request can already
        // read them.
        Api::RequestParameterPtr request;
        if (format == AdFormat::Banner) {
            request = std::make_shared<Api::BannerRequestParameter>(
                "main", "p1", std::make_shared<AdSize>(AdSize::Banner), Tarnwick::Api::AdPosition::Bottom);
        } else {
            request = std::make_shared<Api::RequestParameter>(format, "main", "p1");
        }
        request->Controller.app_placement_id = "p1";
        request->Controller.concurrent = concurrent;
        request->AdsGlobalConfig = global;
        request->FloorPrice = floor;
        auto medium = qmtest::Medium(platform, "placed-" + unitId, 1.0f);
        request->Controller.ad = {medium};
        auto unit = std::make_shared<Api::AdParameter>(
            Tarnwick::Api::PlatformExtension::GetPlatformClient(platform).get(), unitId, medium);
        // The transformer takes the group by reference, so groups_ keeps it until the test ends.
        // The unique_ptr keeps its address the same when the vector grows.
        groups_.push_back(std::make_unique<StubGroup>(request));
        auto made = RequestTransformer::ToRequest(*groups_.back(), unit, token_);
        made->OnAdRequestEvent().Add([&heard] { ++heard.requests; });
        made->OnRawAdLoadedEvent().Add([&heard](MediationAdPtr) { ++heard.raw; });
        made->OnAdLoadedEvent().Add([&heard](MediationAdPtr ad) {
            ++heard.loaded;
            heard.ad = ad;
        });
        made->OnAdFailToLoadEvent().Add([&heard](AdErrorPtr error) { heard.failures.push_back(error->GetCode()); });
        made->OnCompletedEvent().Add([&heard] { ++heard.completed; });
        return made;
    }

    // Empty when the client was not given that parameter for the unit.
    static std::optional<std::string> ClientParameter(const RequestPtr& request, const std::string& key) {
        return AdPluginClasses::ClientExtraParameter(request->AdClient()->UniqueId(), request->AdParam()->ReqSdkUnitId,
                                                     key);
    }
    // Changes one unit in the current scenario and puts the whole back, so scripts of other units
    // stay. Another call for the same unit replaces its loads and its ready flag.
    static void Script(const std::string& unitId, std::vector<AdPluginScenario::Load> loads, bool ready = false) {
        auto scenario = AdPluginClasses::Scenario();
        scenario.Units[unitId].Loads = std::move(loads);
        scenario.Units[unitId].Ready = ready;
        AdPluginClasses::SetScenario(scenario);
    }
    // The fill records of that format and network, once their writes are in.
    int FillRecords(AdFormat format = AdFormat::Banner, Platform platform = Platform::Admob) {
        // The query asks for 20 records, so a count above that would not show. A task that does
        // not complete gives -1, which can't be mistaken for having no records.
        auto task = DatabaseHandler::GetInstance().QueryLatestNFillRecordWithPlatformDescAsync(format, 20, platform);
        EXPECT_TRUE(RunUntilCompleted(task));
        return task.IsCompleted() ? static_cast<int>(task.Result().size()) : -1;
    }

    CancelTokenPtr token_ = CancelToken::Create();
    std::vector<std::unique_ptr<StubGroup>> groups_;
    std::shared_ptr<qmtest::AnalysisFake> analysis_;
};

// On AppLovin the rewarded and banner formats take the single kinds and the interstitial the times
// kind, while AdMob takes the times kind for both formats tried here.
TEST_F(RequestsTest, TheFormatAndWhetherTheNetworkSharesOneClientPickTheKind) {
    Heard heard;
    EXPECT_TRUE(std::dynamic_pointer_cast<TimesFullScreenRequest>(Make(AdFormat::Interstitial, Platform::Applovin, "i", heard)));
    EXPECT_TRUE(std::dynamic_pointer_cast<SingleFullScreenRequest>(Make(AdFormat::Reward, Platform::Applovin, "r", heard)));
    EXPECT_TRUE(std::dynamic_pointer_cast<SingleBannerRequest>(Make(AdFormat::Banner, Platform::Applovin, "b", heard)));
    EXPECT_TRUE(std::dynamic_pointer_cast<TimesFullScreenRequest>(Make(AdFormat::Reward, Platform::Admob, "r", heard)));
    EXPECT_TRUE(std::dynamic_pointer_cast<TimesBannerRequest>(Make(AdFormat::Banner, Platform::Admob, "b", heard)));

    // A format no client serves fails at its start.
    auto empty = Make(AdFormat::UnKnown, Platform::Applovin, "x", heard);
    ASSERT_TRUE(std::dynamic_pointer_cast<EmptyRequest>(empty));
    AdErrorPtr error;
    // heard keeps just the code, so a handler of its own keeps the error for its message.
    empty->OnAdFailToLoadEvent().Add([&](AdErrorPtr e) { error = e; });
    empty->Start();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetCode(), -1);
    EXPECT_EQ(error->GetMessage(), "UnKnown Applovin is not support.");
    // The requests above share heard but were never started, so the one completion is the empty
    // request's. It comes within Start, with no frame stepped.
    EXPECT_EQ(heard.completed, 1);
}

TEST_F(RequestsTest, ASecondStartIsRefusedAndAStopFailsTheLoadAsCancelled) {
    // A load that never answers keeps the request open until Stop ends it.
    Script("i1", {AdPluginScenario::Load::Silent()});
    Heard heard;
    auto request = Make(AdFormat::Interstitial, Platform::Admob, "i1", heard);
    request->Start();
    try {
        request->Start();
        ADD_FAILURE() << "a second start was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Request had already started!");
    }
    // The refused start raised no request event of its own.
    EXPECT_EQ(heard.requests, 1);
    request->Stop();
    EXPECT_EQ(heard.failures, std::vector<int>{40000});
    // Stopping a finished request changes nothing: completion is still reported once.
    request->Stop();
    EXPECT_EQ(heard.completed, 1);
    Settle(1);  // the stopped time-out's wait ends at its next poll
}

TEST_F(RequestsTest, ARequestOfACancelledGroupFailsAtOnceAndAsksThePluginNothing) {
    token_->Cancel();
    Heard heard;
    auto request = Make(AdFormat::Interstitial, Platform::Admob, "i1", heard);
    request->Start();
    EXPECT_EQ(heard.failures, std::vector<int>{40000});
    EXPECT_EQ(heard.completed, 1);
    // Gives a load sent by mistake the time to reach the plugin; without it an empty call list
    // would prove little.
    Settle(5);
    EXPECT_TRUE(PluginCalls("Client_Load").empty());
}

TEST_F(RequestsTest, AppLovinUnitsWaitTenMinutesAndTheOthersThirtySecondsBeforeTimingOut) {
    // Scripts go by unit id alone, so this one covers the unit on both networks.
    Script("slow", {AdPluginScenario::Load::Silent()});
    Heard admob, max;
    const auto admobRequest = Make(AdFormat::Interstitial, Platform::Admob, "slow", admob);
    const auto maxRequest = Make(AdFormat::Interstitial, Platform::Applovin, "slow", max);
    admobRequest->Start();
    maxRequest->Start();
    // The steps add up to 29.9, 30.1, 599.1 and 600.1 seconds, one on each side of the 30 and 600
    // second limits. Both requests run at once, so the AdMob failure must leave the AppLovin one
    // open.
    Step(29.9);
    Settle(1);
    EXPECT_TRUE(admob.failures.empty());
    Step(0.2);
    Settle(1);
    EXPECT_EQ(admob.failures, std::vector<int>{40001});
    Step(569.0);
    Settle(1);
    EXPECT_TRUE(max.failures.empty());
    Step(1.0);
    Settle(1);
    EXPECT_EQ(max.failures, std::vector<int>{40001});
}

TEST_F(RequestsTest, ARewardedAppLovinRequestThatTimesOutWithAReadyRevenueAdSucceedsWithIt) {
    auto fill = AdPluginScenario::Load::Filled(2.5);
    fill.Id = "fill-r1";
    // The loads are used in order: the first request gets the fill and the second gets silence.
    // The ready flag keeps an ad on offer for the unit, which is what the time-out falls back on.
    Script("r1", {fill, AdPluginScenario::Load::Silent()}, true);
    Heard first, second;
    const auto firstRequest = Make(AdFormat::Reward, Platform::Applovin, "r1", first);
    firstRequest->Start();
    ASSERT_TRUE(SettleUntil([&] { return first.loaded == 1; }));
    // The next load of the unit never answers, but the client still holds
    // the unit's ready fill.
    const auto secondRequest = Make(AdFormat::Reward, Platform::Applovin, "r1", second);
    secondRequest->Start();
    // 599 seconds stay short of the ten minutes and the next second reaches them, so the ready ad
    // is seen to be taken at the time-out and no earlier.
    Step(599.0);
    Settle(1);
    EXPECT_EQ(second.loaded, 0) << "not before its time-out";
    Step(1.0);
    Settle(1);
    EXPECT_TRUE(second.failures.empty());
    ASSERT_EQ(second.loaded, 1);
    ASSERT_TRUE(second.ad->PluginAd());
    EXPECT_EQ(second.ad->PluginAd()->Id(), "fill-r1");
    EXPECT_TRUE(second.ad->IsDuplicateAd()) << "the shared unit's same fill";
    EXPECT_EQ(FillRecords(AdFormat::Reward, Platform::Applovin), 1) << "a duplicate writes no record";
}

TEST_F(RequestsTest, ABannerThatLoadsAgainIsARawLoadButNotASecondLoadOrRecord) {
    Script("b1", {AdPluginScenario::Load::Filled(1.0)});
    Heard heard;
    auto request = Make(AdFormat::Banner, Platform::Admob, "b1", heard);
    request->Start();
    ASSERT_TRUE(SettleUntil([&] { return heard.loaded == 1; }));
    // The banner reloads on its own: the same unit's next fill.
    std::static_pointer_cast<BaseRequest>(request)->OnSuccess(heard.ad);
    // Both fills count as raw loads, while the loaded and completed events and the stored record
    // belong to the first one.
    EXPECT_EQ(heard.raw, 2);
    EXPECT_EQ(heard.loaded, 1);
    EXPECT_EQ(heard.completed, 1);
    EXPECT_EQ(FillRecords(), 1);

    // A full-screen request that has finished ignores a later fill.
    Script("i1", {AdPluginScenario::Load::Failed()});
    Heard failed;
    auto interstitial = Make(AdFormat::Interstitial, Platform::Admob, "i1", failed);
    interstitial->Start();
    ASSERT_TRUE(SettleUntil([&] { return failed.completed == 1; }));
    // The request has ended through its failed load, so unlike the banner's second fill this one
    // must not even count as raw.
    std::static_pointer_cast<BaseRequest>(interstitial)
        ->OnSuccess(std::make_shared<qmtest::MediationAdStub>(interstitial->ReqParam(), interstitial->AdParam()));
    EXPECT_EQ(failed.raw, 0);
    EXPECT_EQ(failed.loaded, 0);
}

TEST_F(RequestsTest, OnlyMappedAppLovinUnitsGetTheirAmazonUnit) {
    AdsGlobalConfig global;
    // The keys are placement ids. a1 is mapped too, so its missing parameter shows that the
    // network is checked and not just the map, while m2 is an AppLovin unit without an entry.
    global.applovin_2_aps_mapping = {{"placed-m1", "aps-1"}, {"placed-a1", "aps-2"}};
    Heard heard;
    const auto mapped = Make(AdFormat::Interstitial, Platform::Applovin, "m1", heard, 1024, global);
    const auto unmapped = Make(AdFormat::Interstitial, Platform::Applovin, "m2", heard, 1024, global);
    const auto admob = Make(AdFormat::Interstitial, Platform::Admob, "a1", heard, 1024, global);
    // Nothing has been started: the parameter is set when the request is made.
    Settle(2);
    EXPECT_EQ(ClientParameter(mapped, "aps_unit_id"), "aps-1");
    EXPECT_EQ(ClientParameter(unmapped, "aps_unit_id"), std::nullopt);
    EXPECT_EQ(ClientParameter(admob, "aps_unit_id"), std::nullopt);
}

TEST_F(RequestsTest, TheMaxFloorIsSetOnlyUnderTheLevelCascadesWithAnAdCachedAndAFloor) {
    Script("*", {AdPluginScenario::Load::Silent()});
    struct Case {
        int concurrent;
        bool cached;
        double floor;
        Platform platform;
        std::optional<std::string> expected;
    };
    // The first two rows set the floor, and each of the others breaks one condition of the first:
    // a concurrent value of 1024, no cached ad, a floor of 0, and another network.
    const std::vector<Case> cases{
        {1026, true, 2.5, Platform::Applovin, "2.5"}, {1028, true, 0.75, Platform::Applovin, "0.75"},
        {1024, true, 2.5, Platform::Applovin, std::nullopt}, {1026, false, 2.5, Platform::Applovin, std::nullopt},
        {1026, true, 0, Platform::Applovin, std::nullopt},   {1026, true, 2.5, Platform::Admob, std::nullopt}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        // The cache is reached through a static holder, so an ad from an earlier row would
        // otherwise still be there in the row that wants none.
        Tarnwick::Aider::AdCacheHolder::Reset();
        if (c.cached) {
            // The cached ad is AdMob's even where the request is AppLovin's, so an ad of another
            // network meets the condition.
            auto cachedRequest = qmtest::Placement(AdFormat::Interstitial, {qmtest::Medium(Platform::Admob, "c")});
            Tarnwick::Aider::AdCacheHolder::GetInstance(AdFormat::Interstitial)
                ->Put(std::make_shared<qmtest::CacheAd>(cachedRequest, qmtest::Unit(cachedRequest->Controller.ad[0]), 1.0));
        }
        Heard heard;
        // Each row gets its own unit, f0 to f5, so a parameter left by an earlier row can't be
        // read as this one's.
        auto request = Make(AdFormat::Interstitial, c.platform, "f" + std::to_string(i), heard, c.concurrent, {}, c.floor);
        request->Start();
        Settle(2);
        EXPECT_EQ(ClientParameter(request, "jC7Fp"), c.expected) << "case " << i;
        request->Stop();
        Settle(1);
    }
}

TEST_F(RequestsTest, LongTimeOutsGoToTheSystemTimerAndShortOnesToTheFrameLoop) {
    RequestToken shortToken, longToken;
    int shortFired = 0, longFired = 0;
    shortToken.Register([&] { ++shortFired; });
    longToken.Register([&] { ++longFired; });
    // The limit itself still counts as short. One millisecond more moves the wait to the system
    // timer, which stepped frames do not advance.
    shortToken.CancelAfter(RequestToken::MaxCoroutineDelayMs);
    longToken.CancelAfter(RequestToken::MaxCoroutineDelayMs + 1);
    Step(1800.0);
    Settle(1);
    EXPECT_EQ(shortFired, 1);
    EXPECT_TRUE(shortToken.IsTimeout());
    EXPECT_EQ(longFired, 0) << "the system timer runs on the wall clock, not the frame loop's";
    EXPECT_FALSE(longToken.IsTimeout());
    // A token made from a cancelled one is cancelled, and not by its timer.
    auto outer = CancelToken::Create();
    outer->Cancel();
    // Being cancelled and having timed out are kept apart: the outer token's cancel gives the
    // first without the second.
    RequestToken inner(outer);
    EXPECT_TRUE(inner.IsCancelled());
    EXPECT_FALSE(inner.IsTimeout());
}

}  // namespace
