/*
 * Checks the path of a load from its request parameter to the result callback. A request draws its
 * key, its controller and the global configuration as it is constructed, so the session data or
 * test providers must be in place beforehand. The API implementation then opens a session over a
 * logic from the producers; a scripted producer lets a test raise the logic's events itself, and a
 * recording API shows what decorators pass on. The tests work on the one Mediation instance and
 * change its producers, delegate and data. The last test runs the real start-up against a local
 * server that refuses each download.
 */
#include <algorithm>
#include <any>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "engine/scene/Screen.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/DefaultDeviceRecognizer.h"
#include "mediation/api/internal/DefaultRequestKeyGenerator.h"
#include "mediation/api/internal/MediationApiImpl.h"
#include "mediation/api/internal/MergeMediationApi.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/logic/IControllerLogic.h"
#include "mediation/engine/logic/ILogicProducer.h"
#include "mediation/engine/results/SessionResult.h"
#include "mediation/MediationAdStub.h"
#include "mediation/MediationFixture.h"
#include "support/LoopbackServer.h"

using namespace Tarnwick::Core;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
using qmtest::LoopbackServer;

namespace {

// Leaves Index unset, so the positions that the tests read later are given by the code under test
// and not by this helper.
PlatformMedium Medium(Platform platform, std::string unit, std::string app = "", float ecpm = 0) {
    PlatformMedium medium;
    medium.platform_id = static_cast<int>(platform);
    medium.placement_id = std::move(unit);
    medium.placement_app_id = std::move(app);
    medium.extra_data.ecpm = ecpm;
    return medium;
}

MediationController Controller(std::string placement, std::vector<PlatformMedium> units, int concurrent = 1024) {
    MediationController controller;
    controller.app_placement_id = std::move(placement);
    controller.ad_style = "1";
    controller.ad = std::move(units);
    controller.concurrent = concurrent;
    return controller;
}

// Lower-case digits are refused. Empty text passes, so callers check the length as well.
bool IsUpperHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// A logic that reports what the test tells it to.
class ScriptedLogic : public IControllerLogic {
public:
    // The request is kept because a session's result has to be traceable to it.
    explicit ScriptedLogic(Api::RequestParameterPtr request) : request_(std::move(request)) {}
    engine::Event<RequestPtr>& OnSingleRequestEvent() override { return onRequest; }
    engine::Event<MediationAdPtr>& OnRawSingleLoadedEvent() override { return onRaw; }
    engine::Event<MediationAdPtr>& OnSingleLoadedEvent() override { return onLoaded; }
    engine::Event<SessionResult>& OnResultEvent() override { return onResult; }
    Api::RequestParameterPtr ReqParam() const override { return request_; }
    // Counts and does nothing more: no unit is requested, and a session moves on when the test
    // raises an event.
    void Start() override { ++starts; }
    void Stop() override {}

    // Public so that a test can invoke them directly, once the session has had its chance to
    // subscribe.
    engine::Event<RequestPtr> onRequest;
    engine::Event<MediationAdPtr> onRaw, onLoaded;
    engine::Event<SessionResult> onResult;
    int starts = 0;

private:
    Api::RequestParameterPtr request_;
};

// Answers every request with a scripted logic, and keeps the last one.
class ScriptedProducer : public ILogicProducer {
public:
    std::shared_ptr<IControllerLogic> ProductLogic(const Api::RequestParameterPtr& reqParam) override {
        // Each load replaces the last logic. A test that still needs the earlier one has to copy
        // the pointer before it loads again; before the first load the pointer is null.
        last = std::make_shared<ScriptedLogic>(reqParam);
        return last;
    }
    std::shared_ptr<ScriptedLogic> last;
};

// An API that records the loads it is given and answers none.
class RecordingApi : public Api::IMediationApi {
public:
    // The handlers are dropped unnamed, so callers may pass null for them and no result ever
    // arrives.
    void LoadBanner(const std::shared_ptr<Api::BannerRequestParameter>& reqParam, Api::SingleLoadedHandler,
                    Api::SingleLoadedHandler, Api::SessionCallback) override {
        loads.push_back("banner " + reqParam->PlacementId);
    }
    void LoadInterstitial(const Api::RequestParameterPtr& reqParam, Api::SingleLoadedHandler,
                          Api::SessionCallback) override {
        loads.push_back("interstitial " + reqParam->PlacementId);
    }
    void LoadReward(const Api::RequestParameterPtr& reqParam, Api::SingleLoadedHandler, Api::SessionCallback) override {
        loads.push_back("reward " + reqParam->PlacementId);
    }
    std::vector<std::string> loads;
};

// A decorator that notes the interstitials it passes on.
class CountingApi : public Api::MergeMediationApi {
public:
    // Without an origin the base class picks the API in force at this moment, which makes the time
    // of construction matter.
    CountingApi() = default;
    explicit CountingApi(std::shared_ptr<Api::IMediationApi> origin) : MergeMediationApi(std::move(origin)) {}
    void LoadInterstitial(const Api::RequestParameterPtr& reqParam, Api::SingleLoadedHandler onSingleLoadedEvent,
                          Api::SessionCallback onSessionCallback) override {
        ++interstitials;
        // Passing on through the base keeps the origin's choice in one place. Rewards and banners
        // are not overridden, so they go the same way without being counted.
        MergeMediationApi::LoadInterstitial(reqParam, std::move(onSingleLoadedEvent), std::move(onSessionCallback));
    }
    int interstitials = 0;
};

class InternalApiTest : public qmtest::MediationTest {
protected:
    void TearDown() override {
        // The screen's values are static, and one test sets the dpi to 0. Without the reset that
        // value would reach the tests that run after it.
        engine::Screen::Reset();
        MediationTest::TearDown();
    }
    Api::MediationApiImpl& Impl() { return Mediation::Instance().MediationApiImpl(); }
};

TEST_F(InternalApiTest, TheRequestKeyIsTheMd5OfItsTextIn32UpperCaseHexDigits) {
    Api::DefaultRequestKeyGenerator generator;
    // Known digests test the hash itself, including empty input. The keys further down contain
    // something new each time, so only their shape can be checked.
    EXPECT_EQ(generator.Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(generator.Md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // Both requests have the same format, scene and placement, so nothing given by the caller can
    // make their keys differ.
    const Api::RequestParameter first(AdFormat::Reward, "win", "27749");
    const Api::RequestParameter second(AdFormat::Reward, "win", "27749");
    for (const auto* key : {&first.RequestKey, &second.RequestKey}) {
        EXPECT_EQ(key->size(), 32u) << *key;
        EXPECT_TRUE(IsUpperHex(*key)) << *key;
    }
    EXPECT_NE(first.RequestKey, second.RequestKey) << "a new GUID in every key";
}

TEST_F(InternalApiTest, OnlyTheGamesOwnFullScreenLoadsCarryItsScene) {
    std::vector<std::string> scenes;
    // Reads the scene from the request inside the result, so it sees what the load made of the
    // scene and not what the caller passed.
    auto keep = [&](const SessionResult& result) { scenes.push_back(result.ReqParam()->GetScene()); };
    // Before the start-up each load answers at once, with its request.
    auto& mediation = Mediation::Instance();
    mediation.LoadBanner("home", "27747", std::make_shared<AdSize>(AdSize::Banner), Tarnwick::Api::AdPosition::Bottom,
                         nullptr, nullptr, keep);
    mediation.LoadInterstitial("win", "27748", nullptr, keep, {{Api::RequestParameter::KeyCallByUser, std::any(true)}});
    mediation.LoadReward("coins", "27749", nullptr, keep, {{Api::RequestParameter::KeyCallByUser, std::any(true)}});
    // A retry of the loop, and an extra parameter of another type.
    mediation.LoadInterstitial("win", "27748", nullptr, keep, {{Api::RequestParameter::KeyCallByUser, std::any(false)}});
    // The any holds an int, which is not converted to bool. The load therefore counts as not made
    // by the user.
    mediation.LoadReward("coins", "27749", nullptr, keep, {{Api::RequestParameter::KeyCallByUser, std::any(1)}});
    // An empty scene from the user stays empty and is not turned into "cache".
    mediation.LoadReward("", "27749", nullptr, keep, {{Api::RequestParameter::KeyCallByUser, std::any(true)}});
    // In call order: the banner loses "home" although nothing marked it, the two marked loads keep
    // their scenes, the false flag and the int both give "cache", and the last keeps its empty
    // scene.
    EXPECT_EQ(scenes, (std::vector<std::string>{"cache", "win", "coins", "cache", "cache", ""}));
}

TEST_F(InternalApiTest, FormatKeysNameTheFormatAndABannersSize) {
    const Api::BannerRequestParameter banner("home", "27747", std::make_shared<AdSize>(AdSize::LeaderBoard),
                                             Tarnwick::Api::AdPosition::Top);
    // The leaderboard is 728 by 90, and both numbers enter the key. The full-screen formats have
    // no size to add.
    EXPECT_EQ(banner.AdFormatToKey(), "banner_728_90");
    EXPECT_EQ(Api::RequestParameter(AdFormat::Interstitial, "", "1").AdFormatToKey(), "interstitial");
    EXPECT_EQ(Api::RequestParameter(AdFormat::Reward, "", "1").AdFormatToKey(), "reward");
}

TEST_F(InternalApiTest, ARequestTakesItsPlacementsControllerAndTheTestProvidersWin) {
    AdsGlobalConfig global;
    global.adx_switch = "on";
    // Two controllers share the placement 27748, one with two units and one with a single unit, so
    // the number of units tells which was taken.
    Impl().SetSessionData(std::vector<MediationController>{
                              Controller("27748", {Medium(Platform::Admob, "a/1", "app-admob"),
                                                   Medium(Platform::Applovin, "max-1", "app-max")}),
                              Controller("27748", {Medium(Platform::Facebook, "fb-1", "app-fb")}),
                              Controller("27749", {Medium(Platform::Applovin, "max-2", "app-max-2")})},
                          global);
    const Api::RequestParameter request(AdFormat::Interstitial, "win", "27748");
    ASSERT_EQ(request.Controller.ad.size(), 2u) << "the first controller of the placement";
    EXPECT_EQ(request.Controller.ad[1].Index, 1) << "units carry their positions";
    EXPECT_EQ(request.AdsGlobalConfig.adx_switch, "on");
    // "2774" is the beginning of each configured id. A miss returns an empty controller, not an
    // error.
    EXPECT_TRUE(Impl().FindControllerForPlacementId("2774").app_placement_id.empty()) << "ids compare whole";
    // Two controllers have an AppLovin unit, with the keys app-max and app-max-2; the first in
    // order decides.
    EXPECT_EQ(Impl().FindAppKeyForPlatform(Platform::Applovin), "app-max");
    // No unit of this platform is configured, and the answer is no value, which can be told from
    // an empty key.
    EXPECT_EQ(Impl().FindAppKeyForPlatform(Platform::Adx), std::nullopt);

    // Takes the place of the session data set above. The placement "any" used below is not in that
    // data, so its controller can only come from here.
    Impl().TestMediationControllerProvider = [](const std::string& id) {
        return Controller(id, {Medium(Platform::Adx, "x"), Medium(Platform::Adx, "y")});
    };
    Impl().TestAdsGlobalConfigProvider = [] { return AdsGlobalConfig{}; };
    const Api::RequestParameter tested(AdFormat::Interstitial, "win", "any");
    EXPECT_EQ(tested.Controller.app_placement_id, "any");
    ASSERT_EQ(tested.Controller.ad.size(), 2u);
    // The provider leaves the positions unset as well, so the request path numbers these units
    // too.
    EXPECT_EQ(tested.Controller.ad[1].Index, 1);
    // The session's configuration still says "on"; the empty text shows that the provider is
    // preferred to it.
    EXPECT_EQ(tested.AdsGlobalConfig.adx_switch, "");

    // Passing no controllers clears the earlier ones and does not leave them in force.
    Impl().SetSessionData(std::nullopt, global);
    EXPECT_TRUE(Impl().SessionControllers().empty());
}

TEST_F(InternalApiTest, UnitsSortWithTheHighestECpmFirst) {
    std::vector<Api::AdParameter> units{{nullptr, "a", Medium(Platform::Admob, "a", "", 1.5f)},
                                        {nullptr, "b", Medium(Platform::Admob, "b", "", 9.0f)},
                                        {nullptr, "c", Medium(Platform::Admob, "c", "", 4.0f)}};
    // A negative comparison means that the left unit goes first. With 1.5, 9 and 4 for a, b and c
    // the order becomes b, c, a.
    std::stable_sort(units.begin(), units.end(),
                     [](const Api::AdParameter& l, const Api::AdParameter& r) { return l.CompareTo(&r) < 0; });
    EXPECT_EQ(units[0].ReqSdkUnitId + units[1].ReqSdkUnitId + units[2].ReqSdkUnitId, "bca");
    // Comparing with nothing gives a positive number and does not fail.
    EXPECT_EQ(units[0].CompareTo(nullptr), 1);
}

TEST_F(InternalApiTest, AScreenOf600DpOnItsShorterSideIsATabletAndADpiOf0CountsAsOne) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    // The shorter side in dp is its pixels times 160 over the dpi. 1080 at 420 is about 411, a
    // phone; 1600 at 320 is 800, a tablet. 599 and 600 at 160 sit on either side of the limit, the
    // latter with the height as the shorter side. A dpi of 0 is read as one, which puts 720 over
    // the limit.
    for (const auto& c : {Case{1080, 2135, 420, false}, Case{1600, 2560, 320, true}, Case{599, 1000, 160, false},
                          Case{1000, 600, 160, true}, Case{720, 1280, 0, true}}) {
        EXPECT_EQ(Api::DefaultDeviceRecognizer::IsPadScreen(c.width, c.height, c.dpi), c.tablet)
            << c.width << "x" << c.height << " at " << c.dpi;
    }
    // The mediation asks the screen, on the Linux build as on Android.
    auto& mediation = Mediation::Instance();
    EXPECT_FALSE(mediation.IsPadDevice());
    // Changes nothing but the dpi, so the new answer shows that the screen is read again on each
    // question.
    engine::Screen::SetDpi(0);
    EXPECT_TRUE(mediation.IsPadDevice());
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::IOS);
    // The leading blanks are there on purpose: the model must be recognised in spite of them.
    engine::AppInfo::SetDeviceModel("  iPad13,4");
    EXPECT_TRUE(mediation.IsPadDevice());
    engine::AppInfo::SetDeviceModel("iPhone14,2");
    // The dpi is still 0, which made this screen a tablet a moment ago. A false here means that on
    // iOS the model decides and not the screen.
    EXPECT_FALSE(mediation.IsPadDevice());
    // A recogniser of the game's own replaces the default one.
    struct Always : Api::IDeviceRecognizer {
        bool IsPadDevice() override { return true; }
    };
    mediation.SetDeviceRecognizer(std::make_shared<Always>());
    // The model is still an iPhone, so the answer can only be the new recogniser's.
    EXPECT_TRUE(mediation.IsPadDevice());
}

TEST_F(InternalApiTest, ALoadOpensASessionOverTheProducedLogicAndRelaysWhatItReports) {
    auto producer = std::make_shared<ScriptedProducer>();
    auto& creators = Mediation::Instance().LogicCreators();
    // Put at the front so that it is reached before the producers already there. It answers any
    // request, so none of them is needed.
    creators.insert(creators.begin(), producer);
    Impl().SetSessionData(std::vector<MediationController>{Controller("27747", {Medium(Platform::Admob, "b/1")}),
                                                           Controller("27748", {Medium(Platform::Admob, "i/1")})},
                          {});

    std::vector<std::string> heard;
    auto banner = std::make_shared<Api::BannerRequestParameter>("home", "27747", std::make_shared<AdSize>(AdSize::Banner),
                                                                Tarnwick::Api::AdPosition::Bottom);
    Impl().LoadBanner(
        banner, [&](const MediationAdPtr&) { heard.push_back("raw"); },
        [&](const MediationAdPtr&) { heard.push_back("loaded"); },
        [&](const SessionResult& result) { heard.push_back(result.Success() ? "banner won" : "banner failed"); });
    // Copied now, because the interstitial load below replaces the producer's last logic.
    auto bannerLogic = producer->last;
    ASSERT_TRUE(bannerLogic);
    // The load itself starts the logic, and does so once; the test never calls Start.
    EXPECT_EQ(bannerLogic->starts, 1);
    auto ad = std::make_shared<qmtest::MediationAdStub>(banner, nullptr);
    // The three events are raised in the order of a real load: raw, loaded, result. Each has to
    // reach its own handler, which the words collected in heard tell apart.
    bannerLogic->onRaw.Invoke(ad);
    bannerLogic->onLoaded.Invoke(ad);
    bannerLogic->onResult.Invoke(SessionResult::WithSuccess(ad));

    auto interstitial = std::make_shared<Api::RequestParameter>(AdFormat::Interstitial, "win", "27748");
    Impl().LoadInterstitial(interstitial, nullptr, [&](const SessionResult& result) {
        heard.push_back(result.Success() ? "interstitial won" : "interstitial failed");
    });
    producer->last->onRaw.Invoke(ad);  // a full-screen session relays no raw loads
    // This is the interstitial's logic by now. The failure must reach that load's callback and not
    // the banner's.
    producer->last->onResult.Invoke(SessionResult::WithFailed(MediationError::ByAllPlatformFailed, interstitial));
    EXPECT_EQ(heard, (std::vector<std::string>{"raw", "loaded", "banner won", "interstitial failed"}));
}

TEST_F(InternalApiTest, ADecoratorPassesTheLoadsToTheApiInForceWhenItWasMade) {
    auto origin = std::make_shared<RecordingApi>();
    auto& mediation = Mediation::Instance();
    // Has to come before the decorator is made, since the decorator takes whichever API is in
    // force at that time as its origin.
    mediation.SetApiDelegate(origin);
    auto decorator = std::make_shared<CountingApi>();
    EXPECT_EQ(&decorator->OriginApi(), origin.get());
    // From here on the decorator is itself the API in force. If it looked its origin up at each
    // load it would find itself and call on without end.
    mediation.SetApiDelegate(decorator);
    auto request = std::make_shared<Api::RequestParameter>(AdFormat::Interstitial, "win", "27748");
    mediation.Api().LoadInterstitial(request, nullptr, nullptr);
    mediation.Api().LoadReward(std::make_shared<Api::RequestParameter>(AdFormat::Reward, "", "27749"), nullptr, nullptr);
    // The reward went through the decorator as well, but uncounted, while the origin below saw
    // both loads.
    EXPECT_EQ(decorator->interstitials, 1);
    EXPECT_EQ(origin->loads, (std::vector<std::string>{"interstitial 27748", "reward 27749"}));
}

// The whole start-up, over a configuration server that fails.
class InternalApiStartupTest : public InternalApiTest {
protected:
    void SetUp() override {
        InternalApiTest::SetUp();
        analysis_ = Register<qmtest::AnalysisFake>();
    }
    // Other analytics events are sent too, so the count is narrowed to the one name that reports
    // how a configuration download ended.
    int ConfigResults() const {
        return static_cast<int>(std::count_if(analysis_->sent.begin(), analysis_->sent.end(),
                                              [](const auto& sent) { return sent.name == "lib_ad_config_result"; }));
    }
    std::shared_ptr<qmtest::AnalysisFake> analysis_;
};

TEST_F(InternalApiStartupTest, AnUnknownPlacementFailsWith20000AndStillChecksForARefresh) {
    // Started before the endpoint file is written, because its address goes into that file.
    LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{500, "down"}; });
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the start-up can read the file.
    std::ofstream(dataDir_.Path() / "ServiceEndpoints.json")
        << nlohmann::json{{"MediationConfigHost", server.BaseUrl()}}.dump();
    UseResources();
    int completed = 0;
    Tarnwick::Api::VesmerMediation::InitializeAsync([&] { ++completed; });
    // Waits for the callback and the first download result together. The start-up completes
    // although the download failed, and a result that was still on its way would blur the count
    // taken below.
    ASSERT_TRUE(SettleUntil([&] { return completed > 0 && ConfigResults() == 1; }));
    ASSERT_EQ(server.Requests().size(), 1u) << "the start-up's download";

    int code = 0;
    Mediation::Instance().LoadInterstitial("win", "no-such-placement", nullptr, [&](const SessionResult& result) {
        // The error is read only on failure. Zero is also the starting value, so the expected code
        // proves both that the callback ran and that the load failed.
        code = result.Success() ? 0 : result.GetError()->GetCode();
    });
    // Checked with no Settle in between, so the answer has to come before the load call returns.
    EXPECT_EQ(code, 20000);
    ASSERT_TRUE(SettleUntil([&] { return ConfigResults() == 2; })) << "the failed download is tried again";
    // One download from the start-up and one set off by the failed load.
    EXPECT_EQ(server.Requests().size(), 2u);
}

}  // namespace
