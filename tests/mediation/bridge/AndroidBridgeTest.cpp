/*
 * Drives the native client factory and the bridges it builds against a simulated Java plug-in that
 * records the calls it receives. Calls going out are compared by member name, argument values and
 * argument types. Callbacks coming back are collected by a fake client together with the thread
 * they arrived on. The plug-in answers on its own threads, so tests wait for it to go idle before
 * they read what the client heard. The rest covers failures: wrong thread, wrong platform,
 * unsupported format, bad device facts and a command that throws.
 */
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "mediation/MediationFixture.h"
#include "engine/core/File.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/DeviceIdentity.h"
#include "mediation/engine/log/L.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/bridge/android/AndroidAdBridge.h"
#include "mediation/bridge/android/AndroidAdClientBridge.h"
#include "mediation/bridge/android/DeviceMirror.h"
#include "mediation/bridge/android/NativeClientFactory.h"
#include "mediation/bridge/platforms/PlatformInfo.h"
#include "mediation/bridge/protocol/InitializedCallback.h"
#include "mediation/engine/core/Mediation.h"

using namespace Tarnwick::Plugins2;
using platform::android::AdPluginClasses;
using platform::android::AdPluginScenario;
using platform::android::AndroidBridge;
using platform::android::JavaArgs;
using platform::android::JavaCall;
using platform::android::JavaCallKind;
using platform::android::JavaProxyRef;
using platform::android::JavaValue;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;

namespace {

// An ad client as the bridge sees it, recording each callback and its thread.
class ClientFake : public Protocol::IBridgedAdClient {
public:
    // Here detail is the text payload of the callback, empty where there is none. For OnAdPaid it
    // joins three values, as in "2000 USD {...}".
    struct Heard {
        std::string callback;
        std::string unitId;
        std::string detail;
        std::thread::id thread;
    };
    ClientFake(std::int64_t id, Tarnwick::Api::AdFormat format, Tarnwick::Api::Platform platform)
        : id_(id), format_(format), platform_(platform) {}

    std::int64_t UniqueId() const override { return id_; }
    Tarnwick::Api::AdFormat AdFormat() const override { return format_; }
    Tarnwick::Api::Platform Platform() const override { return platform_; }
    bool IsDestroyed() const override { return false; }

    void OnAdBiddingSuccess(const std::string& u, const Protocol::NativeObject& o) override { Add("OnAdBiddingSuccess", u, o); }
    void OnAdBiddingFailure(const std::string& u, const Protocol::NativeObject& o) override { Add("OnAdBiddingFailure", u, o); }
    void OnAdLoaded(const std::string& u, const Protocol::NativeObject& o) override { Add("OnAdLoaded", u, o); }
    void OnAdFailedToLoad(const std::string& u, const Protocol::NativeObject& o) override { Add("OnAdFailedToLoad", u, o); }
    void OnAdFailedToShow(const std::string& u, const Protocol::NativeObject& o) override { Add("OnAdFailedToShow", u, o); }
    void OnAdImpression(const std::string& u) override { Note("OnAdImpression", u, std::string()); }
    void OnAdPaid(const std::string& u, std::int64_t micros, const std::string& currency,
                  const Protocol::NativeObject& extras) override {
        Note("OnAdPaid", u, std::to_string(micros) + " " + currency + " " + Text(extras));
    }
    void OnAdClicked(const std::string& u) override { Note("OnAdClicked", u, std::string()); }
    void OnUserEarnedReward(const std::string& u) override { Note("OnUserEarnedReward", u, std::string()); }
    void OnAdClosed(const std::string& u) override { Note("OnAdClosed", u, std::string()); }
    void OnBannerDetailOpened(const std::string& u) override { Note("OnBannerDetailOpened", u, std::string()); }
    void OnBannerDetailClosed(const std::string& u) override { Note("OnBannerDetailClosed", u, std::string()); }

    // Returns a copy made under the lock, so a test can walk the list while a plug-in thread might
    // still be adding to it.
    std::vector<Heard> All() const {
        std::lock_guard lock(mutex_);
        return heard_;
    }

private:
    // NativeObject is a variant. A payload that is not text becomes "", so a wrong payload type
    // shows up as an empty detail instead of an exception on the plug-in's thread.
    static std::string Text(const Protocol::NativeObject& o) {
        const auto* text = std::get_if<std::string>(&o);
        return text ? *text : "";
    }
    void Add(const char* callback, const std::string& unit, const Protocol::NativeObject& o) { Note(callback, unit, Text(o)); }
    void Note(const char* callback, const std::string& unit, const std::string& detail) {
        std::lock_guard lock(mutex_);
        // The thread id is taken inside the callback itself, so it names the thread the bridge
        // delivered on.
        heard_.push_back({callback, unit, detail, std::this_thread::get_id()});
    }

    std::int64_t id_;
    Tarnwick::Api::AdFormat format_;
    Tarnwick::Api::Platform platform_;
    // Guards heard_, which plug-in threads write and the test thread reads. It is mutable because
    // All() is const and still has to lock.
    mutable std::mutex mutex_;
    std::vector<Heard> heard_;
};

class AndroidBridgeTest : public qmtest::MediationTest {
protected:

    static Protocol::INativeClientFactory& Factory() { return Tarnwick::Core::Mediation::NativeClientFactory(); }
    // The plug-in calls made since the last clear, without the preferences'.
    static std::vector<JavaCall> PluginCalls() {
        // The recorder holds calls to other Java classes too, so indexes and counts in the tests
        // refer to this filtered list, not to AndroidBridge::Calls().
        std::vector<JavaCall> calls;
        for (auto& call : AndroidBridge::Calls()) {
            if (call.className == AdPluginClasses::AdBridge) calls.push_back(call);
        }
        return calls;
    }
    // Builds an expected call for comparison as a whole. Arguments are variants, so the type must
    // match as well as the value: a client handle has to be std::int64_t, while sizes and enum
    // codes are plain int.
    static JavaCall Static(std::string method, JavaArgs args) {
        return {JavaCallKind::Static, AdPluginClasses::AdBridge, std::move(method), std::move(args)};
    }
    // A missing argument or one of another type throws here, so the test fails instead of reading
    // something meaningless.
    static JavaProxyRef ProxyArg(const JavaCall& call, std::size_t at) { return std::get<JavaProxyRef>(call.args.at(at)); }
};

TEST_F(AndroidBridgeTest, TheFactorysCallsReachThePluginInOrderWithTheirJavaTypes) {
    // The same listener goes to the plug-in and to the network initializer, so answers collects
    // one entry from each.
    auto started = std::make_shared<Protocol::InitializedCallback>();
    std::vector<bool> answers;
    started->AddInitializeEvent([&](bool succeed) { answers.push_back(succeed); });
    auto plugin = Factory().BuildPluginManager();
    // Cleared after the manager is built, so that calls[0] is the Initialize call whatever
    // building it may have recorded.
    AndroidBridge::ClearCalls();
    plugin->Initialize(true, false, started);
    plugin->SetExtraParameter("configuration", "k", "v");
    EXPECT_EQ(plugin->GetExtraParameter("configuration", "k"), "v");
    // A key that was never set comes back as an empty optional, which keeps it apart from a key
    // set to an empty string.
    EXPECT_EQ(plugin->GetExtraParameter("configuration", "none"), std::nullopt);
    Tarnwick::Extension::PlatformInfo admob;
    admob.platformId = static_cast<int>(Platform::Admob);
    admob.metaKeys.android = "admob-key";
    Factory().BuildPlatformInitializer()->Initialize(admob, started);
    auto commands = Factory().BuildCommandBridge();
    EXPECT_EQ(commands->SendCmdToNative("loopback"), "loopback");
    // The command goes out through the plug-in, as calls[6] shows, and the empty answer means that
    // it produced no text. The loopback probe above is echoed instead.
    EXPECT_EQ(commands->SendCmdToGamehost("zt://cmd/cs_level_indexes"), std::nullopt);

    auto client = std::make_shared<ClientFake>(41, AdFormat::Banner, Platform::Admob);
    auto bridge = Factory().BuildAdClientBridge(client);
    EXPECT_TRUE(bridge->AdClientCreated());
    // The factory returns the bridge under a general interface, and the ad calls sit on another
    // one that has to be reached by a cast. A null result would mean that this format's bridge
    // does not offer them.
    auto* ad = dynamic_cast<Protocol::IAdClient*>(bridge.get());
    ASSERT_NE(ad, nullptr);
    ad->LoadAd("b1", Tarnwick::Core::AdSize(320, 50), Tarnwick::Api::AdPosition::Bottom);
    AdPluginClasses::WaitIdle();  // answered before the client goes
    ad->SetExtraParameter("b1", "key", "value");
    ad->IsReady("b1");
    ad->Show("b1");
    ad->Hide("b1");
    ad->Destroy("b1");

    const auto calls = PluginCalls();
    // Four calls come from the plug-in manager, one from the platform initializer, two from the
    // command bridge, one from creating the client and six from the ad calls: 4 + 1 + 2 + 1 + 6 =
    // 14. Index 3 is the lookup of the missing key.
    ASSERT_EQ(calls.size(), 14u);
    const std::int64_t h = 41;
    EXPECT_EQ(calls[0].member, "Plugin_Initialize");
    // Just the plain values are compared as a list. The proxies that follow are checked by the
    // Java interface they implement.
    EXPECT_EQ((JavaArgs{calls[0].args[0], calls[0].args[1]}), (JavaArgs{true, false}));
    EXPECT_EQ(ProxyArg(calls[0], 2).InterfaceName(), AdPluginClasses::MessageBridge);
    EXPECT_EQ(ProxyArg(calls[0], 3).InterfaceName(), AdPluginClasses::InitializedCallback);
    EXPECT_EQ(calls[1], Static("Plugin_SetExtraParameter", {std::string("configuration"), std::string("k"), std::string("v")}));
    EXPECT_EQ(calls[2], Static("Plugin_GetExtraParameter", {std::string("configuration"), std::string("k")}));
    EXPECT_EQ(calls[4].member, "Platform_Initialize");
    // The platform travels as its number, 50002 for Admob, and the key is the one stored for
    // Android.
    EXPECT_EQ((JavaArgs{calls[4].args[0], calls[4].args[1]}), (JavaArgs{50002, std::string("admob-key")}));
    EXPECT_EQ(calls[5], Static("Plugin_SendMessageToAndroid", {std::string("loopback")}));
    EXPECT_EQ(calls[6], Static("Plugin_SendMessageToGamehost", {std::string("zt://cmd/cs_level_indexes")}));
    EXPECT_EQ(calls[7].member, "Platform_CreateClient");
    // The arguments are handle, platform and format, with Banner as 0. The handle is the client's
    // own UniqueId and leads the Client_ calls below, which is how the plug-in tells clients
    // apart.
    EXPECT_EQ((JavaArgs{calls[7].args[0], calls[7].args[1], calls[7].args[2]}), (JavaArgs{h, 50002, 0}));
    EXPECT_EQ(ProxyArg(calls[7], 3).InterfaceName(), AdPluginClasses::BannerCallback);
    // The AdSize is split into width and height, and AdPosition::Bottom travels as 1. Reordering
    // that enum would change what the plug-in receives.
    EXPECT_EQ(calls[8], Static("Client_Load", {h, std::string("b1"), 320, 50, 1}));
    EXPECT_EQ(calls[9], Static("Client_SetExtraParameter", {h, std::string("b1"), std::string("key"), std::string("value")}));
    EXPECT_EQ(calls[10], Static("Client_IsReady", {h, std::string("b1")}));
    EXPECT_EQ(calls[11], Static("Client_Show", {h, std::string("b1")}));
    EXPECT_EQ(calls[12], Static("Client_Hide", {h, std::string("b1")}));
    EXPECT_EQ(calls[13], Static("Client_Destroy", {h, std::string("b1")}));
    // The plug-in and the network both started, and said so.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    // Show, Hide and Destroy on a banner that never loaded add no callbacks of their own.
    EXPECT_EQ(client->All().size(), 1u);  // the banner's failed load
}

// A reward client reaches the plug-in through the notifier and bidding interfaces of the same
// bridge object, and its calls are held to the main thread.
TEST_F(AndroidBridgeTest, ARewardClientBiddingCallsAndTheMainThreadCheck) {
    auto client = std::make_shared<ClientFake>(9, AdFormat::Reward, Platform::Facebook);
    AndroidBridge::ClearCalls();
    auto bridge = Factory().BuildAdClientBridge(client);
    auto* notifier = dynamic_cast<Protocol::IAdNotifier*>(bridge.get());
    auto* bidding = dynamic_cast<Protocol::IBiddingAdApi*>(bridge.get());
    ASSERT_TRUE(notifier && bidding);
    notifier->NotifyWin("r1");
    notifier->NotifyLoss("r1");
    bidding->SetInterceptAdCreativeRequest("r1", true);
    EXPECT_TRUE(bidding->IsInterceptAdCreativeRequest("r1"));
    bidding->NotifyLoadAdCreative("r1");
    bidding->NotifyNotLoadAdCreative("r1");
    const std::int64_t h = 9;
    const auto calls = PluginCalls();
    // One call creates the client and six follow from the lines above. Win and loss share one
    // plug-in method and differ in a flag, and so do loading and not loading the creative.
    ASSERT_EQ(calls.size(), 7u);
    // Facebook travels as 50001 and Reward as 2.
    EXPECT_EQ((JavaArgs{calls[0].args[0], calls[0].args[1], calls[0].args[2]}), (JavaArgs{h, 50001, 2}));
    EXPECT_EQ(ProxyArg(calls[0], 3).InterfaceName(), AdPluginClasses::RewardCallback);
    EXPECT_EQ(calls[1], Static("Client_NotifyWinOrLoss", {h, std::string("r1"), true}));
    EXPECT_EQ(calls[2], Static("Client_NotifyWinOrLoss", {h, std::string("r1"), false}));
    EXPECT_EQ(calls[3], Static("Client_SetInterceptAdCreativeRequest", {h, std::string("r1"), true}));
    EXPECT_EQ(calls[4], Static("Client_IsInterceptAdCreativeRequest", {h, std::string("r1")}));
    EXPECT_EQ(calls[5], Static("Client_NotifyLoadAdCreativeOrNot", {h, std::string("r1"), true}));
    EXPECT_EQ(calls[6], Static("Client_NotifyLoadAdCreativeOrNot", {h, std::string("r1"), false}));

    // Off the main thread a call fails before it reaches the plug-in; a
    // client may still be made there.
    AndroidBridge::ClearCalls();
    bool failed = false;
    std::thread([&] {
        // The exception has to be caught inside the thread function, because one that leaves it
        // would end the whole process through std::terminate.
        try {
            notifier->NotifyLoss("r1");
        } catch (const std::exception&) {
            failed = true;
        }
        auto other = std::make_shared<ClientFake>(10, AdFormat::Interstitial, Platform::Admob);
        // The bridge is a temporary and is gone by the end of this line. The single recorded call
        // below shows that dropping it sends nothing to the plug-in.
        EXPECT_TRUE(Factory().BuildAdClientBridge(other)->AdClientCreated());
    }).join();
    // Reading the flag without a lock is fine because join() has already ordered the worker's
    // write before this line.
    EXPECT_TRUE(failed);
    // One call means that the refused NotifyLoss left no trace in the record.
    ASSERT_EQ(PluginCalls().size(), 1u);
    EXPECT_EQ(PluginCalls()[0].member, "Platform_CreateClient");
}

// Loads and shows one interstitial whose outcome is scripted, then checks the order, unit and
// thread of what the client heard.
TEST_F(AndroidBridgeTest, CallbacksReachTheClientUnchangedOffTheMainThread) {
    AdPluginScenario scenario;
    // One scripted load that fills at 2.0, and a show that ends without delay, so the whole
    // sequence finishes within the two waits.
    scenario.Units["i1"].Loads = {AdPluginScenario::Load::Filled(2.0)};
    scenario.Units["i1"].Show.ShowMs = 0;
    AdPluginClasses::SetScenario(scenario);
    auto client = std::make_shared<ClientFake>(5, AdFormat::Interstitial, Platform::Admob);
    auto bridge = Factory().BuildAdClientBridge(client);
    auto* ad = dynamic_cast<Protocol::IAdClient*>(bridge.get());
    ad->LoadAd("i1");
    // The fill arrives on another thread, and IsReady may be asked only after that work is done.
    AdPluginClasses::WaitIdle();
    EXPECT_TRUE(ad->IsReady("i1"));
    ad->Show("i1");
    AdPluginClasses::WaitIdle();

    const auto heard = client->All();
    std::vector<std::string> names;
    for (const auto& h : heard) {
        names.push_back(h.callback);
        EXPECT_EQ(h.unitId, "i1");
        // The bridge does not move callbacks to the main thread. Whoever implements
        // IBridgedAdClient has to expect them on a foreign thread.
        EXPECT_NE(h.thread, std::this_thread::get_id()) << h.callback;
    }
    // An assertion rather than an expectation, because the lines below index into heard and need
    // these four entries in this order.
    ASSERT_EQ(names, (std::vector<std::string>{"OnAdLoaded", "OnAdImpression", "OnAdPaid", "OnAdClosed"}));
    // The plug-in's JSON text is passed on as it came, so parsing it is left to the receiver.
    const auto loaded = nlohmann::json::parse(heard[0].detail);
    EXPECT_EQ(loaded["revenue"], 2.0);
    // The fill's 2.0 is a price per thousand shows, so one show earns 2.0 / 1000 = 0.002 USD,
    // which is 2000 micros. Searching at position 0 makes this a prefix test, and the brace is
    // where the extras begin.
    EXPECT_EQ(heard[2].detail.rfind("2000 USD {", 0), 0u) << heard[2].detail;
}

TEST_F(AndroidBridgeTest, TheDeviceMirrorReadsWhatItCanOfThePluginsFacts) {
    // The version code has the wrong type and the other fields are absent. Numbers then read as 0
    // and texts as empty, without an exception.
    const Android::DeviceMirror odd(std::optional<std::string>(R"({"device_vcode":"x"})"));
    EXPECT_EQ(odd.GetDeviceVCode(), 0);
    EXPECT_EQ(odd.GetDeviceBrand(), "");
    EXPECT_EQ(odd.GetDeviceID(), "");
    EXPECT_EQ(odd.GetAppFirstInstallTime(), 0);
    // Text that cannot be parsed at all gives the same defaults.
    const Android::DeviceMirror broken(std::optional<std::string>("{not json"));
    EXPECT_EQ(broken.GetDeviceModel(), "");

    // The plug-in's own facts: the brand, and the identifiers masked in the log.
    const auto mirror = Factory().BuildDeviceMirror();
    EXPECT_EQ(mirror->GetDeviceBrand(), "Linux");
    EXPECT_EQ(mirror->GetDeviceID(), platform::android::DeviceIdentity::AndroidId());
    // The identifier is written to the log on purpose, and the mediation lines are then searched
    // for its clear form.
    Tarnwick::Core::L::D("device " + mirror->GetDeviceID());
    for (const auto& line : MediationLines()) EXPECT_EQ(line.find(mirror->GetDeviceID()), std::string::npos) << line;
}

// A command that throws in C++ has to cross into the plug-in as a Java exception, come back to the
// caller as AndroidJavaException, and leave the bridge usable.
TEST_F(AndroidBridgeTest, AFailingCommandGoesBackToThePluginAsAJavaExceptionAndNothingEnds) {
    Tarnwick::Core::Debugger::MediationDebugger::SetForceShowLog(true);
    auto plugin = Factory().BuildPluginManager();
    // Initialize hands over the message bridge proxy through which the plug-in's messages come
    // back, so it has to run before the command below. The listener may be null.
    plugin->Initialize(false, false, nullptr);
    AdPluginClasses::WaitIdle();
    platform::android::AndroidJavaClass bridge(AdPluginClasses::AdBridge);
    // Monitor type 7 is undefined, so the command handler throws. The plug-in sees that as a
    // RuntimeException, and it is raised again here on the way out.
    EXPECT_THROW(bridge.CallStatic<std::optional<std::string>>("Plugin_SendMessageToGamehost",
                                                                std::string("zt://cmd/change_ad_monitor_mode?type=7")),
                 platform::android::AndroidJavaException);
    EXPECT_TRUE(LogHas("Please check zt://cmd/change_ad_monitor_mode?type=7 for type."));
    // The plug-in's own call log has to name the Java exception class and carry the original
    // message, so the cause can be found from that side too.
    const auto log = engine::File::ReadAllText(dataDir_.Path() / "ad_plugin/calls.jsonl");
    EXPECT_NE(log.find("\"exception\":\"java.lang.RuntimeException: Please check"), std::string::npos) << log;
    // The bridge still answers.
    EXPECT_EQ(bridge.CallStatic<std::optional<std::string>>("Plugin_SendMessageToGamehost", std::string("loopback")),
              "loopback");
}

TEST_F(AndroidBridgeTest, OffTheAndroidRoadEveryBuildFailsWithItsName) {
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::IOS);
    // Pairs each build with its own name, because the name is part of the expected message, as in
    // "Called BuildDeviceMirror on non-Android runtime".
    const std::pair<const char*, std::function<void()>> builds[] = {
        {"BuildLogAdapters", [] { Factory().BuildLogAdapters("Mediation", "::"); }},
        {"BuildDeviceMirror", [] { Factory().BuildDeviceMirror(); }},
        {"BuildCommandBridge", [] { Factory().BuildCommandBridge(); }},
        {"BuildPluginManager", [] { Factory().BuildPluginManager(); }},
        {"BuildPlatformInitializer", [] { Factory().BuildPlatformInitializer(); }},
        {"BuildAdClientBridge",
         [] { Factory().BuildAdClientBridge(std::make_shared<ClientFake>(1, AdFormat::Banner, Platform::Admob)); }},
    };
    for (const auto& [name, build] : builds) {
        try {
            build();
            // Records the failure without leaving the loop, so one build that wrongly succeeds
            // does not hide the builds after it.
            ADD_FAILURE() << name << " built";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Called ") + name + " on non-Android runtime");
        }
    }
    // The target describes the factory and not the running platform, so it stays Android even on
    // IOS.
    EXPECT_EQ(Factory().Target(), Protocol::Target::Android);
}

TEST_F(AndroidBridgeTest, AFormatWithoutACallbackInterfaceIsRefused) {
    auto client = std::make_shared<ClientFake>(3, AdFormat::UnKnown, Platform::Admob);
    AndroidBridge::ClearCalls();
    try {
        Factory().BuildAdClientBridge(client);
        ADD_FAILURE() << "built";
    } catch (const std::logic_error& e) {
        // Just the start of the message is fixed. The rest depends on the format.
        EXPECT_EQ(std::string(e.what()).rfind("Do not support ", 0), 0u) << e.what();
    }
    // The refusal has to come before the plug-in is called, or a client would be left there that
    // no bridge owns.
    EXPECT_TRUE(PluginCalls().empty());
}

}  // namespace
