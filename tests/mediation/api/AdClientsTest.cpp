/*
 * Runs the mediation layer's ad clients against a scripted ad plug-in and checks load outcomes,
 * show notices, revenue reports, log lines and the plug-in's own call log. A test usually sets a
 * scenario, makes a client through the platform client, subscribes or registers a listener, and
 * then either issues commands or calls the client's notice methods directly. Outcomes can arrive
 * later and from another thread, so the tests settle before they assert. The fixture collects
 * revenue reports and error lines for the whole test, while the plug-in's side is read back from
 * its log file by the client's handle.
 */
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "mediation/MediationFixture.h"
#include "engine/core/Debug.h"
#include "mediation/api/PlatformExtension.h"
#include "mediation/api/ads/ExtraParams.h"
#include "mediation/api/ads/RevenuePluginAd.h"
#include "mediation/api/ads/Reward.h"
#include "mediation/api/clients/SingleBannerClient.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/api/clients/SingleFullScreenClient.h"
#include "mediation/api/clients/TimesBannerClient.h"
#include "mediation/api/clients/TimesFullScreenClient.h"
#include "mediation/bridge/editor/EditorBannerAdClientBridge.h"
#include "mediation/bridge/editor/EditorFullScreenAdClientBridge.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/results/SimpleErrorClient.h"

using platform::android::AdPluginClasses;
using platform::android::AdPluginScenario;
using Plinthar::GameServices::MainThreadContext;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::AdInfo;
using Tarnwick::Api::AdValue;
using Tarnwick::Api::Platform;
using Tarnwick::Api::PlatformExtension;
using Tarnwick::Api::VesmerMediation;
using Tarnwick::Core::AdErrorPtr;
using Tarnwick::Core::BaseAdClient;
using Tarnwick::Core::ExtraParamsPtr;
using Tarnwick::Core::PluginAdPtr;
using Tarnwick::Plugins2::Protocol::NativeObject;
namespace Core = Tarnwick::Core;

namespace {

// A load listener that notes what it heard, and whether on the main thread.
struct Listener : Core::ILoadCallback {
    std::vector<PluginAdPtr> loaded;
    std::vector<AdErrorPtr> failed;
    // Sticky: one delivery off the main thread sets it for good, whatever later ones do. Only
    // successes are checked, so it says nothing about where a failure arrived.
    bool offMainThread = false;
    bool throws = false;
    void OnLoadSuccess(const PluginAdPtr& ad) override {
        offMainThread |= !MainThreadContext::IsMainThread();
        loaded.push_back(ad);
        // Thrown after the ad is stored, so a test can wait for the delivery to a broken listener
        // just as for a good one.
        if (throws) throw std::runtime_error("listener broke");
    }
    void OnLoadFailed(const AdErrorPtr& error) override { failed.push_back(error); }
};

// A show watcher of either format, noting the notices by name.
struct Watcher : Core::IFullScreenCallback, Core::IBannerCallback {
    // A single list for both formats, in order of arrival, so comparing it whole also proves that
    // nothing else was heard.
    std::vector<std::string> heard;
    void OnAdFailedToShow(const AdErrorPtr&) override { heard.push_back("failed to show"); }
    void OnAdPaid(const AdValue& value, const ExtraParamsPtr&) override {
        // The value goes into the text, so two payments can be told apart: a value of 7 is noted
        // as "paid 7". Currency and extras are not noted.
        heard.push_back("paid " + std::to_string(value.Value));
    }
    void OnAdImpression() override { heard.push_back("impression"); }
    void OnAdClicked() override { heard.push_back("clicked"); }
    void OnAdClosed() override { heard.push_back("closed"); }
    void OnUserEarnedReward(const Core::Reward&) override { heard.push_back("reward"); }
    void OnAdDetailOpened() override { heard.push_back("detail opened"); }
    void OnAdDetailClosed() override { heard.push_back("detail closed"); }
};

// The two key and value pairs become a JSON object, and dump() escapes the message, so quotes in
// it cannot break the text.
std::string ErrorJson(int code, const std::string& message) {
    return nlohmann::json{{"code", code}, {"message", message}}.dump();
}

// Starts from an ordinary fill and replaces the id alone, so an ad can be traced back to the load
// that produced it.
AdPluginScenario::Load FillWithId(const std::string& id, double revenue = 1.0) {
    auto load = AdPluginScenario::Load::Filled(revenue);
    load.Id = id;
    return load;
}

// Both subscriptions capture this fixture, so they have to end before its members do.
class AdClientsTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        // Tests begin under this identifier, outside test mode; InTestMode switches to another
        // one.
        engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");
        consoleHandle_ = engine::Debug::AddListener([this](engine::LogType type, const std::string& line) {
            // Plain lines and warnings are left out, so ConsoleHas can find only errors and
            // exceptions. Other lines are searched with LogHas.
            if (type != engine::LogType::Exception && type != engine::LogType::Error) return;
            // Shares its mutex with ConsoleHas, so a line logged on another thread cannot change
            // the vector during a search.
            std::lock_guard lock(consoleMutex_);
            console_.push_back(line);
        });
        // Stores a copy of the AdInfo, since the tests read it long after the callback has
        // returned.
        revenueHandle_ = VesmerMediation::Instance().OnAdRevenuePaidEvent().Add(
            [this](const AdInfo* info) { revenue_.push_back(*info); });
    }
    void TearDown() override {
        VesmerMediation::Instance().OnAdRevenuePaidEvent().Remove(revenueHandle_);
        engine::Debug::RemoveListener(consoleHandle_);
        MediationTest::TearDown();
    }

    // Called before a test makes its clients, because a shared client made before a reset is not
    // the one handed out after it. The revenue subscription from SetUp is expected to survive the
    // reset: tests in this mode still count reports through it.
    static void InTestMode() {
        VesmerMediation::Instance().Reset();
        engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
    }

    // Only a banner request carries a size and a position; for the other formats the size argument
    // is ignored.
    static Core::Api::RequestParameterPtr Request(AdFormat format, const Core::AdSize& size = Core::AdSize::Banner) {
        Core::Api::RequestParameterPtr request;
        if (format == AdFormat::Banner) {
            request = std::make_shared<Core::Api::BannerRequestParameter>("main", "p1", std::make_shared<Core::AdSize>(size),
                                                                          Tarnwick::Api::AdPosition::Bottom);
        } else {
            request = std::make_shared<Core::Api::RequestParameter>(format, "main", "p1");
        }
        // The same key for each request, so clients that differ do so for some other reason than
        // this key.
        request->RequestKey = "KEY";
        return request;
    }
    // Keeps the requested unit id apart from the placement id, which travels in the medium. Test
    // mode reports the placement, so the two must differ for a test to see which was used.
    static Core::Api::AdParameterPtr Unit(Platform platform, const std::string& requested, const std::string& placement) {
        Core::PlatformMedium medium;
        medium.SetPlatform(platform);
        medium.SetPlacementId(placement);
        return std::make_shared<Core::Api::AdParameter>(PlatformExtension::GetPlatformClient(platform).get(), requested,
                                                        medium);
    }
    // A client as a request makes it: through the network's platform client,
    // then told of its unit.
    template <typename Kind>
    static std::shared_ptr<Kind> Client(Platform platform, AdFormat format, const std::string& unitId = "u1",
                                        const Core::AdSize& size = Core::AdSize::Banner) {
        auto request = Request(format, size);
        // For the unit "r1" the placement becomes "placed-r1".
        auto unit = Unit(platform, unitId, "placed-" + unitId);
        auto client = PlatformExtension::GetPlatformClient(platform)->CreateAdClient(request, unit);
        auto base = std::dynamic_pointer_cast<BaseAdClient>(client);
        EXPECT_TRUE(base);
        // Needed on each call, even when a shared client comes back: this is how it learns the
        // placement of a further unit.
        if (base) base->OnInstantUpdate(*request, *unit);
        // The cast doubles as a check that the platform client chose the class the test names. On
        // a mismatch the failure is recorded and null is returned; an ASSERT cannot be used in a
        // function that returns a value.
        auto kind = std::dynamic_pointer_cast<Kind>(client);
        EXPECT_TRUE(kind) << "another kind of client";
        return kind;
    }

    // The plug-in's calls and callbacks for one client, oldest first: the
    // call's name, or the callback's.
    std::vector<std::string> PluginTrail(std::int64_t handle) const {
        std::vector<std::string> trail;
        // If the log file is not there, the loop does not run and the trail is empty.
        std::ifstream in(dataDir_.Path() / "ad_plugin" / "calls.jsonl");
        for (std::string line; std::getline(in, line);) {
            // With exceptions switched off, a broken line parses to a discarded value, which is
            // not an object and is skipped below.
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_object()) continue;
            // A call names its client in the first argument, a callback in a "handle" field. A
            // callback without that field counts as handle 0. The 64-bit default also sets the
            // type that is read, so a large handle is not cut down to an int.
            if (json.contains("call") && json["args"].is_array() && !json["args"].empty() && json["args"][0] == handle) {
                trail.push_back(json["call"].get<std::string>());
            } else if (json.contains("callback") && json.value("handle", std::int64_t{0}) == handle) {
                trail.push_back(json["callback"].get<std::string>());
            }
        }
        return trail;
    }
    // Reads the log file afresh each time, so the count is as of this call; settle first if work
    // may still be queued.
    std::size_t CountOf(std::int64_t handle, const std::string& name) const {
        const auto trail = PluginTrail(handle);
        return static_cast<std::size_t>(std::count(trail.begin(), trail.end(), name));
    }
    // Looks through the lines gathered since SetUp, by substring.
    bool ConsoleHas(const std::string& fragment) {
        std::lock_guard lock(consoleMutex_);
        for (const auto& line : console_) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    // In order of arrival; tests address the reports by index.
    std::vector<AdInfo> revenue_;
    std::mutex consoleMutex_;
    std::vector<std::string> console_;
    engine::EventHandle consoleHandle_ = 0, revenueHandle_ = 0;
};

TEST_F(AdClientsTest, ALoadAnsweredOnThePluginsThreadReachesTheClientOnTheMainThread) {
    AdPluginScenario scenario;
    // This one fill answers both loads of "r1" below, the Admob one first and then the MAX one.
    scenario.Units["r1"].Loads = {FillWithId("fill-r1", 2.5)};
    AdPluginClasses::SetScenario(scenario);

    // A times rewarded client of a network without revenue: the empty ad.
    auto times = Client<Core::TimesFullScreenClient>(Platform::Admob, AdFormat::Reward, "r1");
    // Starts as false, so a callback that never comes cannot pass for one on the main thread.
    bool onMain = false;
    PluginAdPtr heard;
    times->OnAdLoadedEvent().Add([&](const PluginAdPtr& ad) {
        onMain = MainThreadContext::IsMainThread();
        heard = ad;
    });
    times->LoadAd("r1");
    // Stops the test here on a time-out, since heard is dereferenced below.
    ASSERT_TRUE(SettleUntil([&] { return heard != nullptr; }));
    EXPECT_TRUE(onMain);
    // The ad itself is there but has no id, although the scenario gave the fill one.
    EXPECT_FALSE(heard->Id());

    // The shared MAX rewarded client reads the fill's revenue.
    auto single = Client<Core::SingleFullScreenClient>(Platform::Applovin, AdFormat::Reward, "r1");
    auto listener = std::make_shared<Listener>();
    single->SetLoadCallback("r1", listener);
    single->LoadAd("r1");
    ASSERT_TRUE(SettleUntil([&] { return !listener->loaded.empty(); }));
    EXPECT_FALSE(listener->offMainThread);
    // The listener is handed the base type, and the revenue can be read only from this subclass.
    // The bare pointer stays valid because the listener's list keeps the ad alive.
    const auto* revenueAd = dynamic_cast<const Core::RevenuePluginAd*>(listener->loaded[0].get());
    ASSERT_TRUE(revenueAd);
    EXPECT_EQ(revenueAd->Id(), "fill-r1");
    // Exact comparison works because 2.5 has an exact binary form.
    EXPECT_EQ(revenueAd->GetRevenue(), 2.5);
}

TEST_F(AdClientsTest, DestroyTwiceReachesThePluginOnceAndALaterLoadFailsAsDestroyed) {
    auto client = Client<Core::TimesFullScreenClient>(Platform::Applovin, AdFormat::Interstitial);
    std::vector<AdErrorPtr> failed;
    client->OnAdFailedToLoadEvent().Add([&](const AdErrorPtr& error) { failed.push_back(error); });
    client->Destroy("u1");
    client->Destroy("u1");
    EXPECT_TRUE(client->IsDestroyed());
    EXPECT_FALSE(client->IsReady("u1"));
    EXPECT_FALSE(client->IsInterceptAdCreativeRequest("u1"));
    // Leaves no trace at the plug-in: the trail checked below holds no Client_Show.
    client->Show("u1");
    // Fails without reaching the plug-in, yet subscribers still hear of it exactly once.
    client->LoadAd("u1");
    Settle(2);
    // The failure took the whole path: the kind's notice, the latency
    // helper (nothing to send) and a destroy that was refused.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]->GetCode(), -1);
    EXPECT_EQ(failed[0]->GetMessage(), "destroyed");
    // Two explicit destroys and the one after the failed load add up to a single Client_Destroy.
    EXPECT_EQ(PluginTrail(client->UniqueId()), (std::vector<std::string>{"Platform_CreateClient", "Client_Destroy"}));
}

TEST_F(AdClientsTest, AClientThePluginRefusedFailsItsLoads) {
    AdPluginScenario scenario;
    // The client object is still made when the plug-in refuses; the refusal shows only once a load
    // is asked for.
    scenario.CreateClient = false;
    AdPluginClasses::SetScenario(scenario);
    // A shared client is never destroyed, so each load fails the same way.
    auto single = Client<Core::SingleFullScreenClient>(Platform::Applovin, AdFormat::Reward);
    auto listener = std::make_shared<Listener>();
    for (int load = 0; load < 2; ++load) {
        // Registers again for the second load because an outcome uses up the registrations of its
        // unit: two registrations, two failures.
        single->SetLoadCallback("u1", listener);
        single->LoadAd("u1");
    }
    auto times = Client<Core::TimesFullScreenClient>(Platform::Admob, AdFormat::Interstitial);
    std::vector<AdErrorPtr> failed;
    times->OnAdFailedToLoadEvent().Add([&](const AdErrorPtr& error) { failed.push_back(error); });
    times->LoadAd("u1");
    Settle(2);
    ASSERT_EQ(listener->failed.size(), 2u);
    ASSERT_EQ(failed.size(), 1u);
    for (const auto& error : {listener->failed[0], listener->failed[1], failed[0]}) {
        EXPECT_EQ(error->GetCode(), -1);
        EXPECT_EQ(error->GetMessage(), "ad client create failure");
    }
    // A refused client still has a handle to search the log by, and no load may appear under it.
    EXPECT_EQ(CountOf(single->UniqueId(), "Client_Load"), 0u);
    EXPECT_EQ(CountOf(times->UniqueId(), "Client_Load"), 0u);
}

TEST_F(AdClientsTest, SingleClientsAreKeptPerFormatKeyAndNeverDestroyed) {
    // Both tests that search with LogHas turn debug mode on first.
    VesmerMediation::SetDebugMode(true);
    auto reward = Client<Core::SingleFullScreenClient>(Platform::Applovin, AdFormat::Reward, "u1");
    // Another unit id gives the same object, so the unit is not part of the key.
    EXPECT_EQ(Client<Core::SingleFullScreenClient>(Platform::Applovin, AdFormat::Reward, "u2"), reward);
    auto small = Client<Core::SingleBannerClient>(Platform::Applovin, AdFormat::Banner, "b1");
    EXPECT_EQ(Client<Core::SingleBannerClient>(Platform::Applovin, AdFormat::Banner, "b2"), small);
    // Same unit id as the small banner but another size, and a different client: for banners the
    // size is part of the key.
    EXPECT_NE(Client<Core::SingleBannerClient>(Platform::Applovin, AdFormat::Banner, "b1", Core::AdSize::LeaderBoard), small);
    // MAX interstitials and other networks' units get a client per request.
    auto interstitial = Client<Core::TimesFullScreenClient>(Platform::Applovin, AdFormat::Interstitial);
    // The first client is still held, so the new one cannot sit at its address and the inequality
    // means something.
    EXPECT_NE(Client<Core::TimesFullScreenClient>(Platform::Applovin, AdFormat::Interstitial), interstitial);
    // The result is dropped on purpose; the check is the cast inside Client, which fails if Admob
    // banners are served by another class.
    Client<Core::TimesBannerClient>(Platform::Admob, AdFormat::Banner);

    // Destroy on a shared client changes nothing: it stays usable, the plug-in is not told, and
    // only a log line remains.
    reward->Destroy("u1");
    small->Destroy("b1");
    EXPECT_FALSE(reward->IsDestroyed());
    EXPECT_FALSE(small->IsDestroyed());
    EXPECT_EQ(CountOf(reward->UniqueId(), "Client_Destroy") + CountOf(small->UniqueId(), "Client_Destroy"), 0u);
    EXPECT_TRUE(LogHas("SingleAdClient can not be destroy."));

    // A new run makes them afresh.
    VesmerMediation::Instance().Reset();
    // The old client is still held here, which rules out an equal address by reuse.
    EXPECT_NE(Client<Core::SingleFullScreenClient>(Platform::Applovin, AdFormat::Reward, "u1"), reward);
}

TEST_F(AdClientsTest, PaidNoticesGiveTheKindsAndTheRevenueReportWhatCame) {
    VesmerMediation::SetDebugMode(true);
    auto client = Client<Core::TimesFullScreenClient>(Platform::Applovin, AdFormat::Interstitial);
    std::vector<ExtraParamsPtr> extras;
    client->OnAdPaidEvent().Add([&](const AdValue&, const ExtraParamsPtr& extra) { extras.push_back(extra); });

    // No extras, empty extras: none, not an empty set.
    client->OnAdPaid("u1", 1500, "USD", NativeObject{});
    client->OnAdPaid("u1", 1500, "USD", NativeObject(std::string()));
    // The network id of the serving network, when it maps to one.
    struct Case {
        const char* extras;
        int networkId;
    };
    // The first two ids end in 50027, the same as the notice without extras, so an id that maps to
    // nothing leaves the network as it was. The third entry, which also names a network, ends in
    // 50002.
    const Case cases[] = {
        {R"({"network_id":"-1","placement_name":"level_win"})", 50027},
        {R"({"network_id":"abc"})", 50027},
        {R"({"network_id":"7","network_name":"Google AdMob"})", 50002},
    };
    for (const auto& c : cases) client->OnAdPaid("u1", 2000, "USD", NativeObject(std::string(c.extras)));
    // Extras that are not a JSON object report nothing.
    client->OnAdPaid("u1", 3000, "USD", NativeObject(std::string("[1,2]")));
    // Not parseable at all, where the one before is valid JSON of the wrong shape; both must be
    // dropped whole.
    client->OnAdPaid("u1", 3000, "USD", NativeObject(std::string("not json")));
    Settle(1);

    // Seven notices went in: two without extras, three cases and two unreadable ones. The last two
    // reach neither the subscribers nor the report, which leaves five of each.
    ASSERT_EQ(extras.size(), 5u);
    EXPECT_EQ(extras[0], nullptr);
    EXPECT_EQ(extras[1], nullptr);
    ASSERT_TRUE(extras[2]);
    EXPECT_EQ(extras[2]->PlacementName(), "level_win");
    ASSERT_EQ(revenue_.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        // The cases start at index 2, after the two notices without extras, so case 0 is
        // revenue_[2].
        EXPECT_EQ(revenue_[2 + i].NetworkId, cases[i].networkId) << cases[i].extras;
        EXPECT_EQ(revenue_[2 + i].UnitId, "u1");
        EXPECT_EQ(revenue_[2 + i].AdValue.Value, 2000);
    }
    EXPECT_EQ(revenue_[0].NetworkId, 50027);
    EXPECT_EQ(revenue_[2].PlacementName, "level_win");
    EXPECT_TRUE(LogHas("extra parameters are not a JSON object"));
}

TEST_F(AdClientsTest, AFacebookPaidNoticeChangesNothingEvenWithoutAUnitId) {
    auto client = Client<Core::TimesFullScreenClient>(Platform::Facebook, AdFormat::Interstitial);
    int paid = 0;
    client->OnAdPaidEvent().Add([&](const AdValue&, const ExtraParamsPtr&) { ++paid; });
    client->OnAdPaid("", 1000, "USD", NativeObject(std::string("{}")));
    // The same notice with a unit id, to show that it is dropped for the network's sake and not
    // for the missing id.
    client->OnAdPaid("u1", 1000, "USD", NativeObject(std::string("{}")));
    Settle(1);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(revenue_.empty());
    // LoadAd with an empty id is expected to log this very line in the errors test, so its absence
    // here is telling.
    EXPECT_FALSE(ConsoleHas("unitId can not be null or empty.")) << "the notice is dropped before any check";
}

TEST_F(AdClientsTest, InTestModeATimesClientReportsUnderItsLatestPlacementAndKeepsTheValue) {
    InTestMode();
    auto client = Client<Core::TimesFullScreenClient>(Platform::Admob, AdFormat::Reward, "test-unit");
    // Replaces the placement "placed-test-unit" that Client has just given; a times client keeps
    // only the latest.
    client->OnInstantUpdate(*Request(AdFormat::Reward), *Unit(Platform::Admob, "test-unit-2", "placement-b"));
    std::vector<std::int64_t> handedOn;
    client->OnAdPaidEvent().Add([&](const AdValue& value, const ExtraParamsPtr&) { handedOn.push_back(value.Value); });
    // The unit id of the notice does not show up in the report, which uses the placement instead.
    client->OnAdPaid("whatever", 0, "USD", NativeObject{});
    Settle(1);
    ASSERT_EQ(revenue_.size(), 1u);
    EXPECT_EQ(revenue_[0].UnitId, "placement-b");
    // A value of 0 goes in: the report says 100000 while subscribers still get 0.
    EXPECT_EQ(revenue_[0].AdValue.Value, 100000) << "test mode raises the report";
    EXPECT_EQ(handedOn, (std::vector<std::int64_t>{0})) << "the kinds get the value as it came";

    // A shared client maps each requested unit to its own placement.
    auto single = Client<Core::SingleFullScreenClient>(Platform::Applovin, AdFormat::Reward, "req-a");
    // Called for its side effect: it hands back the same shared client and teaches it that "req-b"
    // belongs to "placed-req-b".
    Client<Core::SingleFullScreenClient>(Platform::Applovin, AdFormat::Reward, "req-b");
    single->OnAdPaid("req-a", 5, "USD", NativeObject{});
    single->OnAdPaid("req-b", 5, "USD", NativeObject{});
    Settle(1);
    // One report from the times client above plus two from here, so the new ones are at index 1
    // and 2.
    ASSERT_EQ(revenue_.size(), 3u);
    EXPECT_EQ(revenue_[1].UnitId, "placed-req-a");
    EXPECT_EQ(revenue_[2].UnitId, "placed-req-b");
}

TEST_F(AdClientsTest, TheSingleFullScreenClientDeliversEachLoadOutcomeToTheListenersOfItsUnit) {
    AdPluginScenario scenario;
    // Outcomes are used in order and per unit: the first load of "u1" fills with "ad-1", the
    // second fails, and "u2" has its own list.
    scenario.Units["u1"].Loads = {FillWithId("ad-1"), AdPluginScenario::Load::Failed()};
    scenario.Units["u2"].Loads = {FillWithId("ad-2")};
    AdPluginClasses::SetScenario(scenario);
    auto client = Client<Core::SingleFullScreenClient>(Platform::Applovin, AdFormat::Reward, "u1");
    auto first = std::make_shared<Listener>(), second = std::make_shared<Listener>(), late = std::make_shared<Listener>();
    auto other = std::make_shared<Listener>();
    client->StopLoad("nobody", first);  // no list: nothing changes
    client->SetLoadCallback("u1", first);
    client->SetLoadCallback("u1", second);
    client->SetLoadCallback("u2", other);
    client->LoadAd("u1");
    ASSERT_TRUE(SettleUntil([&] { return !first->loaded.empty(); }));
    // Registered once the first outcome is out, and nothing is replayed to it.
    client->SetLoadCallback("u1", late);
    ASSERT_EQ(second->loaded.size(), 1u);
    // Compares the pointers, so both listeners share one ad object.
    EXPECT_EQ(second->loaded[0], first->loaded[0]) << "one outcome, the same ad";
    EXPECT_TRUE(late->loaded.empty() && late->failed.empty()) << "a late listener waits for the next load";
    EXPECT_TRUE(other->loaded.empty()) << "another unit's listener hears nothing";

    client->LoadAd("u2");
    ASSERT_TRUE(SettleUntil([&] { return !other->loaded.empty(); }));
    client->LoadAd("u1");
    ASSERT_TRUE(SettleUntil([&] { return !late->failed.empty(); }));
    // Still one outcome in total: the first load used up this registration, so the failure of the
    // second went to the late listener alone.
    EXPECT_EQ(first->loaded.size() + first->failed.size(), 1u);
    EXPECT_EQ(late->failed[0]->GetMessage(), "no fill");

    // After its time-out a request takes its own unit's ad, never another's.
    ASSERT_TRUE(client->GetPluginAd("u1") && client->GetPluginAd("u2"));
    // The failed second load did not clear the ad kept from the first.
    EXPECT_EQ(client->GetPluginAd("u1")->Id(), "ad-1");
    EXPECT_EQ(client->GetPluginAd("u2")->Id(), "ad-2");
    EXPECT_EQ(client->GetPluginAd("u3"), nullptr);
}

TEST_F(AdClientsTest, ACloseDropsTheUnitsWatchersOfTheSingleFullScreenClient) {
    auto client = Client<Core::SingleFullScreenClient>(Platform::Applovin, AdFormat::Reward);
    auto watcher = std::make_shared<Watcher>(), stopped = std::make_shared<Watcher>();
    client->StartWatch("u1", watcher);
    client->StartWatch("u1", stopped);
    // Takes out this one watcher; the other watcher of the same unit goes on hearing.
    client->StopWatch("u1", stopped);
    client->OnAdImpression("u1");
    client->OnAdPaid("u1", 7, "USD", NativeObject{});
    client->OnUserEarnedReward("u1");
    // The unit's watchers go with this notice, so the payment of 8, the impression and the click
    // after it are heard by nobody.
    client->OnAdClosed("u1");
    client->OnAdPaid("u1", 8, "USD", NativeObject{});
    client->OnAdImpression("u1");
    client->OnAdClicked("u1");
    Settle(1);
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"impression", "paid 7", "reward", "closed"}));
    EXPECT_TRUE(stopped->heard.empty());
    // Unlike a times client, which is destroyed after its close, a shared client has to outlive it
    // for the next load.
    EXPECT_FALSE(client->IsDestroyed());
    // One payment before the close and one after it, both reported.
    EXPECT_EQ(revenue_.size(), 2u) << "the revenue report does not depend on a watcher";
}

TEST_F(AdClientsTest, ATimesClientHearsOneOutcomeOfEachKind) {
    auto fullScreen = Client<Core::TimesFullScreenClient>(Platform::Admob, AdFormat::Interstitial);
    std::vector<std::string> heard;
    fullScreen->OnAdLoadedEvent().Add([&](const PluginAdPtr&) { heard.push_back("loaded"); });
    fullScreen->OnAdFailedToLoadEvent().Add([&](const AdErrorPtr& e) { heard.push_back("failed " + e->GetMessage()); });
    // The failure comes first and settles the load, so the fill after it is ignored.
    fullScreen->OnAdFailedToLoad("u1", NativeObject(ErrorJson(3, "no fill")));
    fullScreen->OnAdLoaded("u1", NativeObject{});
    Settle(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed no fill"}));

    // A banner's bidding: whichever came first is the only one heard.
    const std::string bid = R"({"id":"bid-1","revenue":1.5})";
    // Tried in both orders, to show that arrival decides and not a preference for success or
    // failure.
    for (const bool successFirst : {true, false}) {
        // A fresh client each turn, because a client that has had its outcome would ignore the
        // next one.
        auto banner = Client<Core::TimesBannerClient>(Platform::Facebook, AdFormat::Banner);
        std::vector<std::string> bids;
        banner->OnAdBiddingSuccessEvent().Add([&](const PluginAdPtr&) { bids.push_back("success"); });
        banner->OnAdBiddingFailureEvent().Add([&](const AdErrorPtr&) { bids.push_back("failure"); });
        if (successFirst) {
            banner->OnAdBiddingSuccess("u1", NativeObject(bid));
            banner->OnAdBiddingFailure("u1", NativeObject(ErrorJson(2, "lost")));
        } else {
            banner->OnAdBiddingFailure("u1", NativeObject(ErrorJson(2, "lost")));
            banner->OnAdBiddingSuccess("u1", NativeObject(bid));
        }
        Settle(1);
        EXPECT_EQ(bids, (std::vector<std::string>{successFirst ? "success" : "failure"}));
    }
}

TEST_F(AdClientsTest, BannerClientsMakeTheirOwnRevenueReports) {
    auto single = Client<Core::SingleBannerClient>(Platform::Applovin, AdFormat::Banner, "b1");
    auto watcher = std::make_shared<Watcher>();
    // A shared banner client reports only for units that are watched, so this 10 is lost. The
    // shared full-screen client reports without a watcher.
    single->OnAdPaid("never-watched", 10, "USD", NativeObject{});
    // Even a null watcher marks the unit as watched, which is enough for the 11 to be reported.
    single->StartWatch("b1", nullptr);  // watched, by nobody
    single->StartWatch("b2", watcher);
    single->OnAdPaid("b1", 11, "USD", NativeObject{});
    single->OnAdPaid("b2", 12, "USD", NativeObject{});
    single->OnBannerDetailOpened("b2");
    // A times banner reports with nobody subscribed, once.
    auto times = Client<Core::TimesBannerClient>(Platform::Admob, AdFormat::Banner, "b3");
    times->OnAdPaid("b3", 13, "USD", NativeObject{});
    Settle(1);
    // Four payments, three reports: the 10 for the unwatched unit is the one left out.
    ASSERT_EQ(revenue_.size(), 3u);
    EXPECT_EQ(revenue_[0].UnitId, "b1");
    EXPECT_EQ(revenue_[1].UnitId, "b2");
    EXPECT_EQ(revenue_[2].UnitId, "b3");
    for (const auto& info : revenue_) EXPECT_EQ(info.AdFormat, AdFormat::Banner);
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"paid 12", "detail opened"}));
}

TEST_F(AdClientsTest, ErrorsInCommandsAndNoticesAreLoggedAndTheOtherUnitsGoOn) {
    AdPluginScenario scenario;
    // This entry answers for units without one of their own: "u1" and "u2" both fill from it
    // below.
    scenario.Units["*"].Loads = {AdPluginScenario::Load::Filled()};
    AdPluginClasses::SetScenario(scenario);
    auto banner = Client<Core::TimesBannerClient>(Platform::Admob, AdFormat::Banner);
    auto fullScreen = Client<Core::TimesFullScreenClient>(Platform::Admob, AdFormat::Interstitial);
    // Commands do not throw at the caller; their errors go to the console and are looked for at
    // the end. A query such as IsReady has to return something, so it throws instead.
    fullScreen->LoadAd("");
    fullScreen->SetExtraParameter("u1", "", "x");
    fullScreen->LoadAd("u1", Core::AdSize::Banner, Tarnwick::Api::AdPosition::Top);
    banner->LoadAd("u1");
    EXPECT_THROW(banner->IsReady("u1"), std::logic_error);
    // A banner is never closed: the notice fails, and the destroy after it
    // does not happen.
    banner->OnAdClosed("u1");
    // std::invalid_argument derives from std::logic_error, so this check is narrower than the
    // banner's above.
    EXPECT_THROW(fullScreen->IsReady(""), std::invalid_argument);
    bool offMainRefused = false;
    std::thread([&] {
        // Caught inside the thread, since an exception leaving a thread function would end the
        // whole process.
        try {
            fullScreen->IsReady("u1");
        } catch (const std::runtime_error&) {
            offMainRefused = true;
        }
    }).join();
    // The flag needs no lock, because join() has finished the thread's writes before this read.
    EXPECT_TRUE(offMainRefused) << "readiness is asked on the main thread only";

    // A listener that throws stops only its own unit's work.
    auto single = Client<Core::SingleFullScreenClient>(Platform::Applovin, AdFormat::Reward);
    auto broken = std::make_shared<Listener>(), fine = std::make_shared<Listener>();
    broken->throws = true;
    single->SetLoadCallback("u1", broken);
    single->SetLoadCallback("u2", fine);
    single->LoadAd("u1");
    single->LoadAd("u2");
    // Waits for both, since the point is that "u2" is delivered although the listener of "u1",
    // loaded first on the same client, throws.
    ASSERT_TRUE(SettleUntil([&] { return !fine->loaded.empty() && !broken->loaded.empty(); }));

    EXPECT_TRUE(ConsoleHas("unitId can not be null or empty."));
    EXPECT_TRUE(ConsoleHas("key can not be null or empty."));
    EXPECT_TRUE(ConsoleHas("Do not support Interstitial"));
    EXPECT_TRUE(ConsoleHas("Do not support Banner"));
    EXPECT_TRUE(ConsoleHas("not supported"));
    EXPECT_TRUE(ConsoleHas("listener broke"));
    // Had the destroy followed the failed close notice, both this and the count below would
    // differ.
    EXPECT_FALSE(banner->IsDestroyed());
    EXPECT_EQ(CountOf(banner->UniqueId(), "Client_Destroy"), 0u);
    // Neither the load with the empty id nor the one with a banner size got as far as the plug-in.
    EXPECT_EQ(CountOf(fullScreen->UniqueId(), "Client_Load"), 0u);
    EXPECT_EQ(CountOf(fullScreen->UniqueId(), "Client_SetExtraParameter"), 0u);
}

TEST_F(AdClientsTest, AnUnreadablePluginAdIsALoadFailureAtOnce) {
    // The first text is not JSON; the second is, but its revenue is a string where a number is
    // needed.
    for (const char* text : {"not json", R"({"id":"a","revenue":"high"})"}) {
        // A new client per text, as the failure destroys the one before.
        auto client = Client<Core::TimesFullScreenClient>(Platform::Applovin, AdFormat::Interstitial);
        std::vector<std::string> heard;
        client->OnAdLoadedEvent().Add([&](const PluginAdPtr&) { heard.push_back("loaded"); });
        client->OnAdFailedToLoadEvent().Add([&](const AdErrorPtr& e) {
            heard.push_back(std::to_string(e->GetCode()) + " " + e->GetMessage());
        });
        client->OnAdLoaded("u1", NativeObject(std::string(text)));
        Settle(1);
        // A single entry, so the ad was not also announced as loaded.
        EXPECT_EQ(heard, (std::vector<std::string>{"-1 plugin ad unreadable"})) << text;
        EXPECT_TRUE(client->IsDestroyed()) << "a failed load ends the client";
    }
}

TEST_F(AdClientsTest, ACallbackAfterTheClientIsGoneIsDropped) {
    AdPluginScenario scenario;
    auto load = AdPluginScenario::Load::Filled();
    // Holds the answer back long enough for the client to be released first.
    load.DelayMs = 100;
    scenario.Units["u1"].Loads = {load};
    AdPluginClasses::SetScenario(scenario);
    auto client = Client<Core::TimesFullScreenClient>(Platform::Admob, AdFormat::Interstitial);
    // Taken before the release, because the log can be searched only by handle afterwards.
    const auto handle = client->UniqueId();
    client->LoadAd("u1");
    client.reset();
    Settle(20);
    // Proves that the callback really fired with no client left to take it; without this the test
    // could pass by never reaching that case. Beyond that, it passes by not crashing.
    EXPECT_EQ(CountOf(handle, "OnAdLoaded"), 1u) << "the plug-in answered";
}

TEST_F(AdClientsTest, InPrefabModeAClientPlaysInTheGameAndTakesTheAdsItIsHanded) {
    InTestMode();  // the monitor modes hold in test mode only
    Core::Debugger::MediationDebugger::ChangeAdMonitorMode(Core::Debugger::AdMonitorMode::PrefabAd);
    auto client = Client<Core::TimesFullScreenClient>(Platform::Applovin, AdFormat::Interstitial);
    EXPECT_TRUE(dynamic_cast<Tarnwick::Plugins2::Editor::EditorFullScreenAdClientBridge*>(
        client->NativeAdClientBridge().get()));
    // In the other modes this call opens each client's trail, so a count of 0 shows that the
    // editor bridge took its place.
    EXPECT_EQ(CountOf(client->UniqueId(), "Platform_CreateClient"), 0u) << "the plug-in is never asked";
    auto banner = Client<Core::TimesBannerClient>(Platform::Admob, AdFormat::Banner);
    EXPECT_TRUE(
        dynamic_cast<Tarnwick::Plugins2::Editor::EditorBannerAdClientBridge*>(banner->NativeAdClientBridge().get()));
    std::vector<PluginAdPtr> heard;
    client->OnAdLoadedEvent().Add([&](const PluginAdPtr& ad) { heard.push_back(ad); });
    auto ad = std::make_shared<const Core::RevenuePluginAd>(3.0);
    // Here the native object carries the ad itself and not a JSON text, so nothing is parsed and
    // the same object comes out.
    client->OnAdLoaded("u1", NativeObject(PluginAdPtr(ad)));
    Settle(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], ad) << "the very ad, not a copy";
    client->Destroy("u1");
    banner->Destroy("u1");
    Settle(2);
}

TEST_F(AdClientsTest, InPrefabModeAFacebookBidHoldsItsCreativeUntilTheClientIsTold) {
    InTestMode();
    Core::Debugger::MediationDebugger::ChangeAdMonitorMode(Core::Debugger::AdMonitorMode::PrefabAd);
    auto client = Client<Core::TimesFullScreenClient>(Platform::Facebook, AdFormat::Interstitial);
    int bids = 0, loads = 0, impressions = 0;
    // Adds 1 only when an ad came with the notice, so a null ad leaves the count short.
    client->OnAdBiddingSuccessEvent().Add([&](const PluginAdPtr& ad) { bids += ad != nullptr; });
    client->OnAdLoadedEvent().Add([&](const PluginAdPtr& ad) { loads += ad != nullptr; });
    client->OnAdImpressionEvent().Add([&] { ++impressions; });
    auto* bridge =
        dynamic_cast<Tarnwick::Plugins2::Editor::EditorFullScreenAdClientBridge*>(client->NativeAdClientBridge().get());
    ASSERT_TRUE(bridge);
    // What a request tells the bridge: the monitor lets this unit bid, load
    // in a second and show.
    auto unit = Unit(Platform::Facebook, "u1", "placed-u1");
    Core::MediumExtras extras;
    extras.biddingLoadTime = 1;
    extras.biddingMonitorSuccess = true;
    extras.loadTime = 1;
    extras.monitorSuccess = true;
    extras.returnECpm = 3;
    extras.showSuccess = true;
    unit->Medium.SetExtraData(extras);
    // Has to come before LoadAd, which plays by these settings.
    bridge->ConfigParams(*Request(AdFormat::Interstitial), *unit);
    // Set before the load, so that the creative is already held back when the bid succeeds.
    client->SetInterceptAdCreativeRequest("u1", true);
    client->LoadAd("u1");
    // 30 frames of 0.1 make 3 seconds, more than the bid's one second and the load's one second
    // together. A creative that was not held would therefore have loaded by now, which gives the
    // zero below its meaning.
    Frames(30, 0.1);
    EXPECT_EQ(bids, 1);
    EXPECT_EQ(loads, 0) << "the creative waits";
    EXPECT_TRUE(client->IsInterceptAdCreativeRequest("u1"));
    client->NotifyLoadAdCreative("u1");
    // 12 frames of 0.1 make 1.2 seconds, just over the loadTime of 1 that starts to run with the
    // notice.
    Frames(12, 0.1);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(client->IsReady("u1"));
    client->Show("u1");
    Frames(32, 0.1);
    EXPECT_EQ(impressions, 1);
    client->Destroy("u1");
    Frames(2);
}

// What the plug-in's stand-in writes of one whole ad, load to close, as a
// tester reads it from the data folder.
TEST_F(AdClientsTest, ThePluginsCallLogHoldsOneAdFromCreationToItsOneDestroy) {
    AdPluginScenario scenario;
    scenario.Units["u1"].Loads = {AdPluginScenario::Load::Filled(1.2)};
    // No showing time, so the close follows without a wait.
    scenario.Units["u1"].Show.ShowMs = 0;
    AdPluginClasses::SetScenario(scenario);
    auto client = Client<Core::TimesFullScreenClient>(Platform::Admob, AdFormat::Interstitial);
    bool loaded = false, closed = false;
    client->OnAdLoadedEvent().Add([&](const PluginAdPtr&) { loaded = true; });
    client->OnAdClosedEvent().Add([&] { closed = true; });
    client->LoadAd("u1");
    ASSERT_TRUE(SettleUntil([&] { return loaded; }));
    client->Show("u1");
    ASSERT_TRUE(SettleUntil([&] { return closed; }));
    // The destroy comes after the close notice, so it needs a little more time to reach the log.
    Settle(2);
    // The test never calls Destroy itself: the last entry is the client's own doing after the
    // close. Comparing the whole trail also rules out a second destroy.
    EXPECT_EQ(PluginTrail(client->UniqueId()),
              (std::vector<std::string>{"Platform_CreateClient", "Client_Load", "OnAdLoaded", "Client_Show", "OnAdImpression",
                                        "OnAdPaid", "OnAdClosed", "Client_Destroy"}));
    EXPECT_EQ(revenue_.size(), 1u);
    // Left for a reader from outside, with the handle it follows.
    const auto dir = std::filesystem::path(QM_ARTEFACTS_DIR) / "ad_clients";
    std::filesystem::create_directories(dir);
    // Without the overwrite option copy_file throws when the file is left from an earlier run.
    std::filesystem::copy_file(dataDir_.Path() / "ad_plugin" / "calls.jsonl", dir / "calls.jsonl",
                               std::filesystem::copy_options::overwrite_existing);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete at once.
    std::ofstream(dir / "handle.txt") << client->UniqueId() << "\n";
}

}  // namespace
