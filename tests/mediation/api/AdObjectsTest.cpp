/*
 * Builds ads over a recorded plug-in and checks what they report and what they send. A test
 * describes a unit, the platform's own client factory makes the ad client for it, a fake request
 * joins the two, and the ad type under test is constructed over a fill parsed from JSON. From
 * there the ad is watched from two sides: through handlers added to it, which the tests feed by
 * calling the client's notice methods by hand, and through the plug-in's call log, filtered by the
 * client's handle. Client notices are followed by a Settle before the test reads what was heard.
 * Clients and fill ids of shared units outlive a single ad, so the order of ads within a test
 * matters.
 */
#include <algorithm>
#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/TimeSpan.h"
#include "mediation/MediationFixture.h"
#include "mediation/api/PlatformExtension.h"
#include "mediation/api/ads/AdFormatName.h"
#include "mediation/api/ads/ExtraParams.h"
#include "mediation/api/ads/IPluginAdFactory.h"
#include "mediation/api/ads/PluginAd.h"
#include "mediation/api/ads/RevenuePluginAd.h"
#include "mediation/api/ads/SingleBannerAd.h"
#include "mediation/api/ads/SingleFullScreenAd.h"
#include "mediation/api/ads/TimesBannerAd.h"
#include "mediation/api/ads/TimesFullScreenAd.h"
#include "mediation/api/clients/BaseAdClient.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/request/IRequest.h"
#include "mediation/engine/utils/GameTime.h"

using Tarnwick::Api::AdFormat;
using Tarnwick::Api::AdValue;
using Tarnwick::Api::Platform;
using Tarnwick::Api::PlatformExtension;
using Tarnwick::Api::VesmerMediation;
using Tarnwick::Plugins2::Protocol::NativeObject;
namespace Core = Tarnwick::Core;

namespace {

// A request as far as its ads read it: the placement, the unit and the client.
class FakeRequest : public Core::IRequest {
public:
    FakeRequest(Core::Api::RequestParameterPtr reqParam, Core::Api::AdParameterPtr adParam,
                std::shared_ptr<Tarnwick::Plugins2::Protocol::IAdClient> client)
        : reqParam_(std::move(reqParam)), adParam_(std::move(adParam)), client_(std::move(client)) {}

    // Three event objects serve seven accessors: the bidding success, raw load and load events are
    // one object, as are the two failures, and the request and completed events. A handler added
    // through one accessor would therefore hear its siblings too. Nothing in this class raises
    // them.
    engine::Event<>& OnAdRequestEvent() override { return request_; }
    engine::Event<Core::MediationAdPtr>& OnAdBiddingSuccessEvent() override { return ad_; }
    engine::Event<Core::AdErrorPtr>& OnAdBiddingFailureEvent() override { return error_; }
    engine::Event<Core::MediationAdPtr>& OnRawAdLoadedEvent() override { return ad_; }
    engine::Event<Core::MediationAdPtr>& OnAdLoadedEvent() override { return ad_; }
    engine::Event<Core::AdErrorPtr>& OnAdFailToLoadEvent() override { return error_; }
    engine::Event<>& OnCompletedEvent() override { return request_; }
    // Ads built over this request have to manage without a group.
    Core::IRequestGroup* RequestGroup() const override { return nullptr; }
    Core::Api::RequestParameterPtr ReqParam() const override { return reqParam_; }
    Core::Api::AdParameterPtr AdParam() const override { return adParam_; }
    // May be null: a unit described with withClient = false leaves the request without a client.
    std::shared_ptr<Tarnwick::Plugins2::Protocol::IAdClient> AdClient() const override { return client_; }
    // Nothing is loaded here, because the tests hand the ad its fill directly.
    void Start() override {}
    void Stop() override {}

private:
    Core::Api::RequestParameterPtr reqParam_;
    Core::Api::AdParameterPtr adParam_;
    std::shared_ptr<Tarnwick::Plugins2::Protocol::IAdClient> client_;
    engine::Event<> request_;
    engine::Event<Core::MediationAdPtr> ad_;
    engine::Event<Core::AdErrorPtr> error_;
};

// Gives a new object on each call, so two fills of the same text share an id but not an address.
// Tests that compare pointers keep one fill in a variable, while tests about equal ids may call
// this twice.
Core::PluginAdPtr Fill(const std::string& json) { return std::make_shared<const Core::RevenuePluginAd>(json); }

class AdObjectsTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");
        // Known, so a show's custom data looks nothing up.
        Core::AdPrefs::SetUserPseudoId("pseudo-0001");
    }

    // The defaults describe an AppLovin interstitial, and a test names only what differs.
    // Designated initializers must follow the declaration order, so moving a member breaks calls
    // such as {.platform = ..., .ecpm = ...}.
    struct Unit {
        Platform platform = Platform::Applovin;
        AdFormat format = AdFormat::Interstitial;
        std::string unitId = "u1";
        float ecpm = 1.5f;
        bool withClient = true;
    };
    // A request of that unit, with the client its network's platform client
    // makes for it (none when asked for none).
    static std::shared_ptr<FakeRequest> Request(const Unit& unit) {
        // A banner request also needs a size and a position, which the plain request parameter is
        // not given, so the type is chosen by format here.
        Core::Api::RequestParameterPtr reqParam;
        if (unit.format == AdFormat::Banner) {
            reqParam = std::make_shared<Core::Api::BannerRequestParameter>(
                "main", "p1", std::make_shared<Core::AdSize>(Core::AdSize::Banner), Tarnwick::Api::AdPosition::Bottom);
        } else {
            reqParam = std::make_shared<Core::Api::RequestParameter>(unit.format, "main", "p1");
        }
        // Replaces the generated key, which differs from request to request, with fixed text that
        // the description test can match.
        reqParam->RequestKey = "KEY";
        Core::PlatformMedium medium;
        medium.SetPlatform(unit.platform);
        // Kept apart from the unit id: for u1 the medium says placed-u1. An expectation such as
        // "Client_Show u1" would fail if the medium's id were sent to the plug-in instead.
        medium.SetPlacementId("placed-" + unit.unitId);
        medium.extra_data.ecpm = unit.ecpm;
        auto platformClient = PlatformExtension::GetPlatformClient(unit.platform);
        auto adParam = std::make_shared<Core::Api::AdParameter>(platformClient.get(), unit.unitId, medium);
        std::shared_ptr<Tarnwick::Plugins2::Protocol::IAdClient> client;
        if (unit.withClient) {
            client = platformClient->CreateAdClient(reqParam, adParam);
            // Tells the client of this request and unit before any ad is built over it. Where
            // several requests share one client the call is repeated for each of them; a client
            // that is no BaseAdClient is left as it was made.
            if (auto base = std::dynamic_pointer_cast<Core::BaseAdClient>(client)) base->OnInstantUpdate(*reqParam, *adParam);
        }
        return std::make_shared<FakeRequest>(reqParam, adParam, client);
    }
    // Whatever the ad's constructor throws passes through to the caller, which the tests of
    // refused ads rely on. The default fill has the id f1, so two ads of a shared unit made
    // without a fill of their own carry the same id.
    template <typename Ad>
    static std::shared_ptr<Ad> MakeAd(const Unit& unit, Core::PluginAdPtr pluginAd = Fill(R"({"id":"f1","revenue":2})")) {
        return std::make_shared<Ad>(Request(unit), std::move(pluginAd));
    }
    // The client is used unchecked, so the ad must have been made with one.
    static std::int64_t Handle(const Core::MediationAd& ad) { return ad.Request()->AdClient()->UniqueId(); }

    // The plug-in's calls of one client: name and arguments after the handle.
    std::vector<std::string> CallsOf(std::int64_t handle) const {
        std::vector<std::string> calls;
        // The whole log is read again each time, so the counts are running totals and not what
        // happened since the last look. If the file cannot be opened no line is read and the list
        // is empty.
        std::ifstream in(dataDir_.Path() / "ad_plugin" / "calls.jsonl");
        for (std::string line; std::getline(in, line);) {
            // With exceptions switched off, a line that does not parse yields a discarded value.
            // That is no object, so the line is skipped instead of ending the test.
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_object() || !json.contains("call") || !json["args"].is_array()) continue;
            const auto& args = json["args"];
            // The first argument is the client's handle. Comparing it keeps calls of other clients
            // out, even where they use the same unit id.
            if (args.empty() || args[0] != handle) continue;
            std::string call = json["call"].get<std::string>();
            // Strings are appended bare and other values as JSON text: a Client_Show with the
            // arguments [7, "u1", true] reads "Client_Show u1 true", without the handle 7.
            for (std::size_t i = 1; i < args.size(); ++i) call += " " + (args[i].is_string() ? args[i].get<std::string>() : args[i].dump());
            calls.push_back(call);
        }
        return calls;
    }
    std::size_t CountStartingWith(std::int64_t handle, const std::string& prefix) const {
        const auto calls = CallsOf(handle);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Longer names match as well: "Client_Notify" counts both the creative and
        // the win or loss calls.
        return static_cast<std::size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    static std::shared_ptr<Core::TriggerData> Trigger(const std::string& scene) {
        return std::make_shared<Core::TriggerData>(nullptr, scene, Tarnwick::Api::TriggerParams{});
    }
};

TEST_F(AdObjectsTest, AnAdTakesItsValueAndTheServingNetworkFromItsFill) {
    // The unit's own eCPM is 1.5, so a value of 2.5 can only have come from the fill's revenue.
    const auto fill = Fill(R"({"id":"f1","revenue":2.5,"network_name":"Google AdMob","network_placement":"np"})");
    auto max = MakeAd<Core::TimesFullScreenAd>({}, fill);
    EXPECT_DOUBLE_EQ(max->GetValue(), 2.5);
    EXPECT_EQ(max->ExtraData().NetworkId, "50002");
    EXPECT_EQ(max->ExtraData().NetworkName, "Google AdMob");
    EXPECT_EQ(max->ExtraData().NetworkPlacement, "np");
    EXPECT_FALSE(max->IsDuplicateAd());
    EXPECT_EQ(max->PluginAd(), fill);

    // A newer fill of the slot replaces value and network.
    max->ExtractDataFromPluginAd(Fill(R"({"id":"f2","revenue":4,"network_name":"Nobody"})"));
    EXPECT_DOUBLE_EQ(max->GetValue(), 4);
    // A network name that is not recognised gives -1, which differs from the empty id of an ad
    // that looks for no network at all.
    EXPECT_EQ(max->ExtraData().NetworkId, "-1");
    EXPECT_EQ(max->PluginAd()->Id(), "f2");

    // Networks beneath no mediation keep the extra data empty; an AdMob fill
    // is the empty plugin ad, worth the unit's configured eCPM.
    auto adx = MakeAd<Core::TimesFullScreenAd>({.platform = Platform::Adx}, fill);
    // This is the fill that gave 50002 above, so the empty id follows from the platform and not
    // from a missing name.
    EXPECT_EQ(adx->ExtraData().NetworkId, "");
    const auto empty = Core::IPluginAdFactory::Impl::Create(Platform::Admob, AdFormat::Interstitial)->Create("u1", "{}");
    auto admob = MakeAd<Core::TimesFullScreenAd>({.platform = Platform::Admob, .ecpm = 0.75f}, empty);
    // Compares addresses: the AdMob factory hands out the one shared empty ad and the ad keeps
    // that very object.
    EXPECT_EQ(admob->PluginAd(), Core::PluginAdPtr(Core::EmptyPluginAd::Instance()));
    // 0.75 is exact in a float and stays equal when widened to double. An eCPM such as 0.1f would
    // miss this comparison.
    EXPECT_DOUBLE_EQ(admob->GetValue(), 0.75);
}

TEST_F(AdObjectsTest, OnlyTheFirstAdOverAFillOfASharedRewardedUnitIsNoDuplicate) {
    const auto fill = Fill(R"({"id":"same","revenue":1})");
    const Unit rewarded{.format = AdFormat::Reward};
    // The test lets go of this ad at the end of the statement, yet the next one still counts as a
    // duplicate. The memory of used fill ids thus does not depend on a caller holding the first
    // ad. The two interstitials after them reuse the same fill and are not marked, because their
    // unit is not shared.
    EXPECT_FALSE(MakeAd<Core::SingleFullScreenAd>(rewarded, fill)->IsDuplicateAd());
    EXPECT_TRUE(MakeAd<Core::SingleFullScreenAd>(rewarded, fill)->IsDuplicateAd());
    EXPECT_FALSE(MakeAd<Core::TimesFullScreenAd>({}, fill)->IsDuplicateAd());
    EXPECT_FALSE(MakeAd<Core::TimesFullScreenAd>({}, fill)->IsDuplicateAd());
    // A shared unit's fill without an id makes no ad.
    try {
        // Caught by hand because EXPECT_THROW would check the type alone, and the message matters
        // here: it opens with the format and platform of the unit, Reward_Applovin.
        MakeAd<Core::SingleFullScreenAd>(rewarded, Fill(R"({"revenue":1})"));
        ADD_FAILURE() << "an ad without a fill id";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Reward_Applovin PluginAd.Id can not be null or empty or whitespace");
    }
}

TEST_F(AdObjectsTest, AKindOverAClientOfAnotherKindIsNotMade) {
    // The default unit is an interstitial whose client fits neither of the two ad kinds tried
    // here. The mismatch surfaces when the ad is constructed, not at its first show.
    EXPECT_THROW(std::make_shared<Core::SingleFullScreenAd>(Request({}), Fill(R"({"id":"f1"})")), std::bad_cast);
    EXPECT_THROW(std::make_shared<Core::TimesBannerAd>(Request({}), Fill(R"({"id":"f1"})")), std::bad_cast);
    // Without a client the ad is made, never ready, and shows nothing.
    auto bare = MakeAd<Core::TimesFullScreenAd>({.withClient = false});
    EXPECT_FALSE(bare->IsReady());
    // There is nothing to compare afterwards; an exception from either call would fail the test.
    bare->Show(Trigger("main"));
    bare->Dispose();
}

TEST_F(AdObjectsTest, AWinnerStaysOneAndIsAnnouncedOnce) {
    auto ad = MakeAd<Core::TimesFullScreenAd>({});
    int raised = 0;
    ad->OnWinnerEvent().Add([&] { ++raised; });
    // The flag moves from false to true and never back. Of the four calls false, true, true, false
    // the second raises the event, the third finds the ad already a winner, and the fourth is
    // ignored.
    ad->SetIsWinner(false);
    EXPECT_FALSE(ad->IsWinner());
    ad->SetIsWinner(true);
    ad->SetIsWinner(true);
    ad->SetIsWinner(false);
    EXPECT_TRUE(ad->IsWinner());
    EXPECT_EQ(raised, 1);
}

TEST_F(AdObjectsTest, AnAdIsStaleFromThirtyMinutesOn) {
    auto ad = MakeAd<Core::TimesFullScreenAd>({});
    // Thirty minutes are 1800000 ms, so this stops one millisecond short. The next step lands
    // exactly on the limit, which already counts as stale.
    clock_->Advance(engine::TimeSpan::FromMilliseconds(1799999));
    EXPECT_FALSE(ad->Invalidate());
    clock_->Advance(engine::TimeSpan::FromMilliseconds(1));
    EXPECT_TRUE(ad->Invalidate());
}

TEST_F(AdObjectsTest, MaxFullScreenShowsCarryTheSceneAndCustomDataEveryTimeBannersNever) {
    platform::android::AdPluginScenario scenario;
    // Scenarios are keyed by unit id, so this has to match the default unitId of Unit.
    scenario.Units["u1"].Ready = true;
    scenario.Units["u1"].Show.Result = platform::android::AdPluginScenario::ShowResult::NoClose;
    platform::android::AdPluginClasses::SetScenario(scenario);

    auto interstitial = MakeAd<Core::TimesFullScreenAd>({});
    int callShow = 0;
    interstitial->OnCallShowMethodEvent().Add([&] { ++callShow; });
    // Taken before the first show and compared after a second one five seconds later, so equality
    // means that the repeat left the first time in place.
    const auto firstShow = Core::GameTime::GetTimestamps();
    interstitial->Show(Trigger("level_end"));
    clock_->Advance(engine::TimeSpan::FromSeconds(5));
    interstitial->Show(Trigger("home"));
    // The first show settles the event and the time, while the trigger follows the latest show:
    // level_end is replaced by home.
    EXPECT_EQ(callShow, 1);
    EXPECT_EQ(interstitial->GetCallShowTime(), firstShow);
    EXPECT_EQ(interstitial->TriggerData()->Scene(), "home");
    const auto handle = Handle(*interstitial);
    EXPECT_EQ(CountStartingWith(handle, "Client_SetExtraParameter u1 show_scene"), 2u);
    // The opening brace in the prefix makes sure that the value sent is the text of a JSON object.
    EXPECT_EQ(CountStartingWith(handle, "Client_SetExtraParameter u1 custom_data {"), 2u);
    EXPECT_EQ(CountStartingWith(handle, "Client_SetExtraParameter u1 show_scene level_end"), 1u);
    EXPECT_EQ(CountStartingWith(handle, "Client_Show u1"), 2u);
    const auto calls = CallsOf(handle);
    const auto custom = std::find_if(calls.begin(), calls.end(),
                                     [](const std::string& c) { return c.find("custom_data") != std::string::npos; });
    // Must stop the test here, since the next line reads through the iterator.
    ASSERT_NE(custom, calls.end());
    // The recorded call has its name and unit in front, so parsing starts at the first brace.
    const auto json = nlohmann::json::parse(custom->substr(custom->find('{')), nullptr, false);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.value("user_pseudo_id", ""), "pseudo-0001");

    // Each case changes one thing about the interstitial above: the first its format, the second
    // its platform. Either change is enough to stop the extra parameters.
    for (const auto& banner : {Unit{.format = AdFormat::Banner}, Unit{.platform = Platform::Admob}}) {
        // Both arms of a conditional need one common type, hence the casts to the base ad.
        auto ad = banner.format == AdFormat::Banner
                      ? std::static_pointer_cast<Core::MediationAd>(MakeAd<Core::SingleBannerAd>(banner))
                      : std::static_pointer_cast<Core::MediationAd>(MakeAd<Core::TimesFullScreenAd>(banner));
        ad->Show(Trigger("home"));
        ad->Show(Trigger("home"));
        EXPECT_EQ(CountStartingWith(Handle(*ad), "Client_SetExtraParameter"), 0u);
        // Shows that both calls reached the plug-in, so the zero above does not come from shows
        // that did nothing.
        EXPECT_EQ(CountStartingWith(Handle(*ad), "Client_Show"), 2u);
    }

    // A show without its trigger, or off the main thread, is refused.
    EXPECT_THROW(interstitial->Show(nullptr), std::invalid_argument);
    // An exception that leaves a thread's function ends the process, so it is caught there and
    // carried out. The join comes before the read, which keeps the two threads from touching the
    // pointer at once.
    std::exception_ptr error;
    std::thread([&] {
        try {
            interstitial->Show(Trigger("home"));
        } catch (...) {
            error = std::current_exception();
        }
    }).join();
    EXPECT_TRUE(error);
    Settle(2);  // the shows' notices land before the plug-in is reset
}

TEST_F(AdObjectsTest, OnlyFacebookBidsHearCreativeAndWinOrLossNotices) {
    // The same calls run on both platforms, so the expectations below differ by platform alone.
    for (const auto platform : {Platform::Admob, Platform::Facebook}) {
        auto ad = MakeAd<Core::TimesFullScreenAd>({.platform = platform});
        std::vector<Core::RequestFacebookCreativeReason> reasons;
        ad->OnBiddingCreativeRequestEvent().Add([&](Core::RequestFacebookCreativeReason r) { reasons.push_back(r); });
        const bool intercept = ad->IsInterceptAdCreativeRequest();
        ad->NotifyLoadAdCreative(Core::RequestFacebookCreativeReason::AfterWaiting);
        ad->NotifyNotLoadAdCreative();
        ad->NotifyWin("winner");
        ad->NotifyLoss("loser");
        const auto handle = Handle(*ad);
        if (platform == Platform::Admob) {
            EXPECT_FALSE(intercept);
            EXPECT_TRUE(reasons.empty());
            // Adding the two counts covers the question and both kinds of notice, as both must be
            // zero.
            EXPECT_EQ(CountStartingWith(handle, "Client_IsIntercept") + CountStartingWith(handle, "Client_Notify"), 0u);
        } else {
            // The event is raised for the creative that is to load, not for the one that is not:
            // two notices were given and one reason arrives.
            EXPECT_EQ(reasons, std::vector<Core::RequestFacebookCreativeReason>{
                                   Core::RequestFacebookCreativeReason::AfterWaiting});
            EXPECT_EQ(CountStartingWith(handle, "Client_IsInterceptAdCreativeRequest u1"), 1u);
            // Loading and not loading go through the same plug-in call, which makes two.
            EXPECT_EQ(CountStartingWith(handle, "Client_NotifyLoadAdCreativeOrNot u1"), 2u);
            EXPECT_EQ(CountStartingWith(handle, "Client_NotifyWinOrLoss winner"), 1u);
            EXPECT_EQ(CountStartingWith(handle, "Client_NotifyWinOrLoss loser"), 1u);
        }
    }
}

TEST_F(AdObjectsTest, ASingleAdHearsItsUnitFromItsFirstShowUntilDisposed) {
    auto ad = MakeAd<Core::SingleFullScreenAd>({.format = AdFormat::Reward});
    // Kept for the whole test: rewarded ads of this platform share one client, so notices raised
    // on it also reach the second ad made further down.
    auto client = std::dynamic_pointer_cast<Core::BaseAdClient>(ad->Request()->AdClient());
    ASSERT_TRUE(client);
    std::vector<std::string> heard;
    ad->AddAdImpressionEvent([&] { heard.push_back("impression"); });
    // A paid notice may come without extras, and the placement name in them may be missing too.
    // Both cases leave the text without a name.
    ad->AddAdPaidEvent([&](const AdValue& value, const Core::ExtraParamsPtr& extras) {
        heard.push_back("paid " + std::to_string(value.Value) + (extras ? " " + extras->PlacementName().value_or("") : ""));
    });
    ad->AddUserEarnedRewardEvent([&](const Core::Reward&) { heard.push_back("reward"); });
    // The returned token is what removes this handler later.
    const auto clicked = ad->AddAdClickedEvent([&] { heard.push_back("clicked"); });
    ad->AddAdClosedEvent([&] { heard.push_back("closed"); });
    client->OnAdImpression("u1");  // not shown yet: not watching
    Settle(1);
    EXPECT_TRUE(heard.empty());

    ad->Show(Trigger("main"));
    // Removed after the show has begun the watch, so the click raised below finds no handler even
    // though the ad is watching.
    ad->DeleteAdClickedEvent(clicked);
    client->OnAdImpression("u1");
    client->OnAdPaid("u1", 1500, "USD", NativeObject(std::string(R"({"placement_name":"main"})")));
    client->OnAdClicked("u1");
    client->OnUserEarnedReward("u1");
    client->OnAdImpression("u2");  // another unit of the shared client
    client->OnAdClosed("u1");
    Settle(1);
    // Six notices were raised. The click has lost its handler and the impression of u2 belongs to
    // another unit, which leaves four, in the order they were raised.
    EXPECT_EQ(heard, (std::vector<std::string>{"impression", "paid 1500 main", "reward", "closed"}));

    // The close ended the watch; a disposed ad is no watcher either.
    heard.clear();
    client->OnAdImpression("u1");
    Settle(1);
    EXPECT_TRUE(heard.empty());
    // The new fill id keeps this ad from being a duplicate of the first one.
    auto again = MakeAd<Core::SingleFullScreenAd>({.format = AdFormat::Reward}, Fill(R"({"id":"f2"})"));
    again->AddAdImpressionEvent([&] { heard.push_back("impression"); });
    again->Show(Trigger("main"));
    again->Dispose();
    client->OnAdImpression("u1");
    Settle(1);
    EXPECT_TRUE(heard.empty());
    // Single clients are never destroyed by their ads; an ad shown again
    // after its destroy hears each notice once.
    again->Show(Trigger("main"));
    // A watch left over from the show before this call would make the impression below arrive
    // twice.
    again->Destroy();
    EXPECT_FALSE(client->IsDestroyed());
    again->Show(Trigger("main"));
    client->OnAdImpression("u1");
    Settle(2);
    EXPECT_EQ(heard, std::vector<std::string>{"impression"});
}

TEST_F(AdObjectsTest, TimesAdsSubscribeOnTheirClientAndDestroyItWhenDisposed) {
    auto ad = MakeAd<Core::TimesFullScreenAd>({.platform = Platform::Admob});
    auto banner = MakeAd<Core::TimesBannerAd>({.platform = Platform::Admob, .format = AdFormat::Banner});
    // No ad is shown in this test. The handlers are reached all the same, unlike those of a single
    // ad, which starts to listen with its show.
    auto client = std::dynamic_pointer_cast<Core::BaseAdClient>(ad->Request()->AdClient());
    auto bannerClient = std::dynamic_pointer_cast<Core::BaseAdClient>(banner->Request()->AdClient());
    std::vector<std::string> heard;
    const auto closed = ad->AddAdClosedEvent([&] { heard.push_back("closed"); });
    ad->AddAdClickedEvent([&] { heard.push_back("clicked"); });
    banner->AddAdDetailOpenedEvent([&] { heard.push_back("detail opened"); });
    client->OnAdClicked("u1");
    bannerClient->OnBannerDetailOpened("u1");
    Settle(1);
    // The click was heard before this point and the close is raised after it, so only the close is
    // lost.
    ad->DeleteAdClosedEvent(closed);
    client->OnAdClosed("u1");
    Settle(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked", "detail opened"}));

    banner->Hide();
    banner->Dispose();
    // The second call must find the ad already disposed: the plug-in is told to destroy the client
    // once, not twice.
    banner->Dispose();
    EXPECT_EQ(CountStartingWith(Handle(*banner), "Client_Hide u1"), 1u);
    EXPECT_EQ(CountStartingWith(Handle(*banner), "Client_Destroy u1"), 1u);
    EXPECT_TRUE(bannerClient->IsDestroyed());
}

TEST_F(AdObjectsTest, SameToHoldsOnlyForTheSameFillOfTheSameSharedUnit) {
    const Unit rewarded{.format = AdFormat::Reward};
    // Ads are made from separate Fill calls, so any match rests on the id and not on a shared fill
    // object.
    auto ad = MakeAd<Core::SingleFullScreenAd>(rewarded, Fill(R"({"id":"f1"})"));
    auto sameFill = MakeAd<Core::SingleFullScreenAd>(rewarded, Fill(R"({"id":"f1"})"));
    auto otherFill = MakeAd<Core::SingleFullScreenAd>(rewarded, Fill(R"({"id":"f2"})"));
    auto otherUnit = MakeAd<Core::SingleFullScreenAd>({.format = AdFormat::Reward, .unitId = "u2"}, Fill(R"({"id":"f1"})"));
    auto interstitial = MakeAd<Core::TimesFullScreenAd>({}, Fill(R"({"id":"f1"})"));
    auto interstitial2 = MakeAd<Core::TimesFullScreenAd>({}, Fill(R"({"id":"f1"})"));
    auto noId = MakeAd<Core::TimesFullScreenAd>({}, Fill(R"({"revenue":1})"));
    struct Case {
        const char* name;
        // Plain pointers, valid because the ads above outlive the table.
        const Core::MediationAd* self;
        const Core::IMediationAd* other;
        bool same;
    };
    // An ad equals itself even without a fill id. Otherwise the id alone is not enough: the ad of
    // u2 also carries f1 and differs by unit, and the two interstitials agree in unit and id but
    // their unit is not shared.
    for (const auto& c : std::vector<Case>{
             {"the very object", noId.get(), noId.get(), true},
             {"none", ad.get(), nullptr, false},
             {"no fill id", ad.get(), noId.get(), false},
             {"not a shared unit", interstitial.get(), interstitial2.get(), false},
             {"the same fill", ad.get(), sameFill.get(), true},
             {"another fill", ad.get(), otherFill.get(), false},
             {"another unit", ad.get(), otherUnit.get(), false},
             {"another format", ad.get(), interstitial.get(), false},
         }) {
        EXPECT_EQ(c.self->IsSameTo(c.other), c.same) << c.name;
    }
}

TEST_F(AdObjectsTest, FormatNamesAreLowerCaseAndEmptyForUnknown) {
    EXPECT_EQ(Core::AdFormatName::Name(AdFormat::Banner), "banner");
    EXPECT_EQ(Core::AdFormatName::Name(AdFormat::Interstitial), "interstitial");
    EXPECT_EQ(Core::AdFormatName::Name(AdFormat::Reward), "reward");
    EXPECT_EQ(Core::AdFormatName::Name(AdFormat::UnKnown), "");
    // A raw number cast to the enum gets the empty name too, not an exception.
    EXPECT_EQ(Core::AdFormatName::Name(static_cast<AdFormat>(7)), "");
}

TEST_F(AdObjectsTest, AnAdDescribesItselfWithItsRequestUnitAndValue) {
    auto ad = MakeAd<Core::TimesFullScreenAd>({}, Fill(R"({"id":"f1","revenue":2})"));
    const auto simple = ad->ToSimpleString();
    // KEY is the fixed text that Request put in place of the generated key.
    EXPECT_EQ(simple.rfind("RequestKey: KEY,AdFormat: Interstitial ", 0), 0u) << simple;
    EXPECT_NE(simple.find(ad->AdParam()->ToSimpleString()), std::string::npos);
    // Looked for anywhere in the text, and what follows the 2 is left open.
    EXPECT_NE(simple.find(", _value: 2"), std::string::npos) << simple;
    // The full description opens with the client's handle, so this expects an ad that has a
    // client.
    EXPECT_EQ(ad->ToString().rfind("_adClient: " + std::to_string(Handle(*ad)) + ", AdParam: ", 0), 0u) << ad->ToString();
}

}  // namespace
