#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "platform/android/AdPluginClasses.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidJavaProxy.h"
#include "platform/android/DeviceIdentity.h"
#include "platform/android/adplugin/TestAdScreen.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScreenPresenter.h"
#include "support/ScreenshotCheck.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/PlayerFixture.h"

using namespace platform::android;

namespace {

// A proxy of any of the plug-in's interfaces that records what it is called
// with, and on which thread.
class RecordingProxy : public AndroidJavaProxy {
public:
    // The method name is copied into a string, since the view passed to Invoke need not outlive
    // the call.
    struct Call {
        std::string method;
        JavaArgs args;
        std::thread::id thread;
    };
    explicit RecordingProxy(std::string javaInterface) : AndroidJavaProxy(std::move(javaInterface)) {}
    // Detach has to be called here and not left to the base destructor: by the time that one runs,
    // mutex_ and seen_ are already destroyed. Proxies local to a test go away before TearDown
    // resets the plug-in.
    ~RecordingProxy() override { Detach(); }

    // Records first and throws afterwards, so a call that fails still shows up in Calls. The lock
    // is released by the unwinding, and a call that does not fail returns an empty value.
    JavaValue Invoke(std::string_view method, const JavaArgs& args) override {
        std::lock_guard lock(mutex_);
        seen_.push_back({std::string(method), args, std::this_thread::get_id()});
        if (throws) throw std::runtime_error("the game failed");
        return {};
    }
    // Hands out a copy made under the lock, so a test can walk the list while the plug-in's thread
    // adds to it.
    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::vector<std::string> Methods() const {
        std::vector<std::string> names;
        // Goes through Calls and takes no lock of its own; mutex_ is not recursive, and locking it
        // twice on one thread would not work.
        for (const auto& s : Calls()) names.push_back(s.method);
        return names;
    }
    // Written without the lock, so set it before Start, while nothing calls the proxy yet.
    bool throws = false;

private:
    mutable std::mutex mutex_;
    std::vector<Call> seen_;
};

// Gives each test an empty data folder and a freshly reset plug-in. The proxies are members, so
// they outlive TearDown and still exist while the plug-in is being reset.
class AdPluginStandInTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::AppInfo::Reset();
        // Points the scenario file and the call log into the test's own folder; it must be done
        // before Start, which reads the one and writes the other.
        engine::AppInfo::SetPersistentDataPath(dataDir_.Str());
        AndroidBridge::Reset();
        AdPluginClasses::Reset();
    }
    void TearDown() override {
        AdPluginClasses::Reset();
        AndroidBridge::Reset();
        PlayerTest::TearDown();
        engine::AppInfo::Reset();
    }

    // Installs the Java classes and then initialises the plug-in, which hands it the message
    // bridge and the start callback. A scenario must be in place before this call.
    void Start() {
        AdPluginClasses::Install();
        Plugin().CallStatic("Plugin_Initialize", true, false, bridge_, started_);
    }
    static AndroidJavaClass Plugin() { return AndroidJavaClass(AdPluginClasses::AdBridge); }
    // Client 7 of a network, for one format.
    void CreateClient(int platform, int format, RecordingProxy& callback) {
        // The client id goes as a 64-bit integer, a Java long, while platform and format go as
        // int. A failed ASSERT leaves this helper only, and the calling test goes on.
        ASSERT_TRUE(Plugin().CallStatic<bool>("Platform_CreateClient", std::int64_t{7}, platform, format, callback));
    }
    void Load(const std::string& unit) {
        Plugin().CallStatic("Client_Load", std::int64_t{7}, unit);
        // After this an immediate answer has been delivered and can be read. A load with a delay
        // is still open, as waiting for idle does not wait for the engine's clock.
        AdPluginClasses::WaitIdle();
    }

    qmtest::TempDir dataDir_;
    RecordingProxy bridge_{AdPluginClasses::MessageBridge};
    RecordingProxy started_{AdPluginClasses::InitializedCallback};
    RecordingProxy client_{AdPluginClasses::InterstitialCallback};
};

// Throws if the value holds another type, so a wrongly typed argument fails the test instead of
// reading as an empty text.
std::string Text(const JavaValue& value) { return std::get<std::string>(value); }

TEST_F(AdPluginStandInTest, WithNoScenarioEverythingStartsAndNoLoadFills) {
    Start();
    RecordingProxy network(AdPluginClasses::InitializedCallback);
    Plugin().CallStatic("Platform_Initialize", 50002, std::string("app-key"), network);
    CreateClient(50002, 1, client_);
    Load("u1");

    ASSERT_EQ(started_.Calls().size(), 1u);
    EXPECT_EQ(started_.Calls()[0].args, (JavaArgs{true}));
    ASSERT_EQ(network.Calls().size(), 1u);
    EXPECT_EQ(network.Calls()[0].args, (JavaArgs{true}));
    ASSERT_EQ(client_.Methods(), (std::vector<std::string>{"OnAdFailedToLoad"}));
    // Argument 0 of a client callback is the unit, argument 1 a JSON text: the error here, the
    // ad's details for a loaded ad.
    const auto error = nlohmann::json::parse(Text(client_.Calls()[0].args[1]));
    EXPECT_EQ(error["code"], 3);
    EXPECT_EQ(error["message"], "no fill");
    EXPECT_FALSE(Plugin().CallStatic<bool>("Client_IsReady", std::int64_t{7}, std::string("u1")));
}

TEST_F(AdPluginStandInTest, AUnitAnswersItsScriptedLoadsInOrderOnThePluginsThreadAndTheCatchAllCoversOthers) {
    AdPluginScenario scenario;
    // Each load of u1 takes the next entry: the first fails with a timeout, the second fills at
    // 2.5, and the third finds the list used up and fills again.
    scenario.Units["u1"].Loads = {AdPluginScenario::Load::Failed(2, "timeout"), AdPluginScenario::Load::Filled(2.5)};
    scenario.Units["*"].Loads = {AdPluginScenario::Load::Filled(1.0)};
    AdPluginClasses::SetScenario(scenario);
    Start();
    CreateClient(50002, 1, client_);

    Load("u1");
    Load("u1");
    Load("u1");  // the last attempt repeats
    Load("other");
    const auto seen = client_.Calls();
    ASSERT_EQ(client_.Methods(),
              (std::vector<std::string>{"OnAdFailedToLoad", "OnAdLoaded", "OnAdLoaded", "OnAdLoaded"}));
    EXPECT_EQ(nlohmann::json::parse(Text(seen[0].args[1]))["message"], "timeout");
    EXPECT_EQ(nlohmann::json::parse(Text(seen[1].args[1]))["revenue"], 2.5);
    // This unit has no entry of its own. It is answered from the star entry but reported under its
    // own name.
    EXPECT_EQ(Text(seen[3].args[0]), "other");
    for (const auto& s : seen) EXPECT_NE(s.thread, std::this_thread::get_id()) << s.method;
    // The first attempt failed, but the later fill counts and the unit is ready.
    EXPECT_TRUE(Plugin().CallStatic<bool>("Client_IsReady", std::int64_t{7}, std::string("u1")));
}

TEST_F(AdPluginStandInTest, ALoadWithADelayAnswersOnlyWhenItFallsDueOnTheEnginesClock) {
    AdPluginScenario scenario;
    scenario.Units["u1"].Loads = {AdPluginScenario::Load::Filled(1.0, 2000)};
    AdPluginClasses::SetScenario(scenario);
    Start();
    CreateClient(50002, 1, client_);
    Load("u1");
    EXPECT_TRUE(client_.Calls().empty());
    // 60 frames are one second of the two, so the answer must still be missing.
    Frames(60, 1.0 / 60.0);
    AdPluginClasses::WaitIdle();
    EXPECT_TRUE(client_.Calls().empty());
    // With these the total is 121 frames, 2.017 s; the one frame beyond 120 keeps the check clear
    // of rounding at the boundary.
    Frames(61, 1.0 / 60.0);
    AdPluginClasses::WaitIdle();
    EXPECT_EQ(client_.Methods(), (std::vector<std::string>{"OnAdLoaded"}));
}

TEST_F(AdPluginStandInTest, ACompleteRewardedShowReportsImpressionPaidRewardAndCloseAndIsNoLongerReady) {
    AdPluginScenario scenario;
    scenario.Units["r1"].Loads = {AdPluginScenario::Load::Filled(4.0)};
    scenario.Units["r1"].Show.ShowMs = 1000;
    AdPluginClasses::SetScenario(scenario);
    Start();
    RecordingProxy reward(AdPluginClasses::RewardCallback);
    CreateClient(50027, 2, reward);
    Load("r1");
    Plugin().CallStatic("Client_Show", std::int64_t{7}, std::string("r1"));
    AdPluginClasses::WaitIdle();
    // The ad is used up as soon as it is shown, not when the show ends.
    EXPECT_FALSE(Plugin().CallStatic<bool>("Client_IsReady", std::int64_t{7}, std::string("r1")));
    // 61 frames carry the clock just past the show's 1000 ms, which brings the reward and the
    // close.
    Frames(61);
    AdPluginClasses::WaitIdle();

    const auto seen = reward.Calls();
    ASSERT_EQ(reward.Methods(), (std::vector<std::string>{"OnAdLoaded", "OnAdImpression", "OnAdPaid",
                                                          "OnUserEarnedReward", "OnAdClosed"}));
    // The scripted revenue of 4.0 arrives as the whole number 4000, a thousand times the figure.
    EXPECT_EQ(std::get<std::int64_t>(seen[2].args[1]), 4000);
    EXPECT_EQ(Text(seen[2].args[2]), "USD");
    EXPECT_EQ(nlohmann::json::parse(Text(seen[2].args[3]))["placement_name"], "r1");
}

TEST_F(AdPluginStandInTest, ABiddingNetworksCreativeWaitsWhileInterceptedUntilTheGameDecides) {
    AdPluginScenario scenario;
    scenario.Units["*"].Loads = {AdPluginScenario::Load::Filled(3.0)};
    AdPluginClasses::SetScenario(scenario);
    Start();
    CreateClient(50001, 1, client_);
    // Has to come before the load, since it decides whether the load stops at the bid or goes on
    // to fetch the creative.
    Plugin().CallStatic("Client_SetInterceptAdCreativeRequest", std::int64_t{7}, std::string("fb"), true);
    Load("fb");
    EXPECT_EQ(client_.Methods(), (std::vector<std::string>{"OnAdBiddingSuccess"}));
    // A won bid alone does not make the unit ready; its creative has not been loaded.
    EXPECT_FALSE(Plugin().CallStatic<bool>("Client_IsReady", std::int64_t{7}, std::string("fb")));

    // The true lets the creative load. OnAdLoaded then follows for the same load, with no second
    // Client_Load.
    Plugin().CallStatic("Client_NotifyLoadAdCreativeOrNot", std::int64_t{7}, std::string("fb"), true);
    AdPluginClasses::WaitIdle();
    EXPECT_EQ(client_.Methods(), (std::vector<std::string>{"OnAdBiddingSuccess", "OnAdLoaded"}));
    EXPECT_TRUE(Plugin().CallStatic<bool>("Client_IsReady", std::int64_t{7}, std::string("fb")));
}

TEST_F(AdPluginStandInTest, PauseAndResumeReachTheGameThroughTheMessageBridgeAndTheResumeTimeMoves) {
    Start();
    // No WaitIdle follows, on purpose: the pause message must have arrived by the time SendPause
    // returns. The resume further down is allowed to arrive later and is waited for.
    P().SendPause(true);
    // Heard before the engine's pause returned.
    ASSERT_EQ(bridge_.Calls().size(), 1u);
    EXPECT_EQ(bridge_.Calls()[0].method, "SendMessage2Gamehost");
    EXPECT_EQ(bridge_.Calls()[0].args, (JavaArgs{std::string("zt://cmd/app_paused")}));
    const auto before = AdPluginClasses::ExtraParameter("configuration", "app_resumed_time");
    // Stops the test if the value is missing, because it is dereferenced at the end.
    ASSERT_TRUE(before);
    // Lets the clock move on, so that the second stamp can be strictly greater than the first.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    P().SendPause(false);
    AdPluginClasses::WaitIdle();
    ASSERT_EQ(bridge_.Calls().size(), 2u);
    EXPECT_EQ(bridge_.Calls()[1].args, (JavaArgs{std::string("zt://cmd/app_resumed")}));
    EXPECT_GT(std::stoll(*AdPluginClasses::ExtraParameter("configuration", "app_resumed_time")), std::stoll(*before));
}

TEST_F(AdPluginStandInTest, ScriptedCommandsArriveAfterTheirTimeAndAFailingGameIsRecordedNotFatal) {
    AdPluginScenario scenario;
    scenario.Commands = {{"zt://cmd/show_log", 500}};
    AdPluginClasses::SetScenario(scenario);
    bridge_.throws = true;
    Start();
    AdPluginClasses::WaitIdle();
    EXPECT_TRUE(bridge_.Calls().empty());
    // 31 frames are 0.517 s, just past the command's 500 ms.
    Frames(31);
    AdPluginClasses::WaitIdle();
    ASSERT_EQ(bridge_.Calls().size(), 1u);
    EXPECT_EQ(bridge_.Calls()[0].args, (JavaArgs{std::string("zt://cmd/show_log")}));
    // The proxy threw inside the plug-in's call. The test getting this far shows the plug-in
    // survived it, and the log must hold the exception's text.
    const auto log = engine::File::ReadAllText(dataDir_.Path() / "ad_plugin/calls.jsonl");
    EXPECT_NE(log.find("\"exception\":\"the game failed\""), std::string::npos);
}

TEST_F(AdPluginStandInTest, ExtraParametersAreSeededWithTheDeviceAndTheCallLogMasksItsIdentifiers) {
    Start();
    const auto info = AdPluginClasses::ExtraParameter("group_id_device_info", "key_device_info");
    ASSERT_TRUE(info);
    const auto device = nlohmann::json::parse(*info);
    EXPECT_EQ(device["device_brand"], "Linux");
    EXPECT_EQ(device["device_id"], DeviceIdentity::AndroidId());
    EXPECT_EQ(device["ad_id"], DeviceIdentity::AdvertisingId());
    EXPECT_TRUE(AdPluginClasses::ExtraParameter("configuration", "adaptive_banner_height_in_px"));
    // An unknown key gives no value, which is different from an empty one.
    EXPECT_FALSE(AdPluginClasses::ExtraParameter("configuration", "nothing"));

    Plugin().CallStatic("Plugin_SetExtraParameter", std::string("configuration"), std::string("k"), std::string("v"));
    EXPECT_EQ(Plugin().CallStatic<std::string>("Plugin_GetExtraParameter", std::string("configuration"), std::string("k")),
              "v");
    // The result is not needed. The call makes the plug-in return the device's identifiers, so
    // that the search of the log below has an answer to look for them in.
    Plugin().CallStatic<std::string>("Plugin_GetExtraParameter", std::string("group_id_device_info"),
                                     std::string("key_device_info"));
    const auto log = engine::File::ReadAllText(dataDir_.Path() / "ad_plugin/calls.jsonl");
    EXPECT_NE(log.find("\"call\":\"Plugin_Initialize\""), std::string::npos);
    EXPECT_NE(log.find("\"call\":\"Plugin_GetExtraParameter\""), std::string::npos);
    // The call itself is logged, but neither identifier may appear anywhere in the file.
    EXPECT_EQ(log.find(DeviceIdentity::AndroidId()), std::string::npos);
    EXPECT_EQ(log.find(DeviceIdentity::AdvertisingId()), std::string::npos);
}

TEST_F(AdPluginStandInTest, AScenarioFileThatDoesNotReadIsOneLineNamingFileAndKeyAndNothingFills) {
    // The JSON is well formed; what is wrong is the type of one value, a text where revenue needs
    // a number.
    engine::File::WriteAtomic(dataDir_.Path() / AdPluginScenario::FileName,
                              R"({"units":{"u1":{"loads":[{"result":"fill","revenue":"high"}]}}})");
    qmtest::LogCapture log;
    Start();
    // Must hold before the last line is taken, since back() on an empty list is undefined.
    ASSERT_EQ(log.Count(engine::LogType::Error), 1);
    const auto& line = log.Lines().back().text;
    EXPECT_NE(line.find(AdPluginScenario::FileName), std::string::npos) << line;
    EXPECT_NE(line.find("units.u1.loads[0].revenue: expected a number"), std::string::npos) << line;
    CreateClient(50002, 1, client_);
    // The unit was scripted to fill, but the scenario was refused as a whole, so the load fails
    // just as it does without one.
    Load("u1");
    EXPECT_EQ(client_.Methods(), (std::vector<std::string>{"OnAdFailedToLoad"}));
}

// The test-ad screen, with the shipped pictures.
class TestAdScreenTest : public AdPluginStandInTest {
protected:
    // Brings each test to the point where a rewarded ad is on screen. The pictures are loaded and
    // the scenario file is written before Start, then the unit is loaded and shown, in that order,
    // as a show needs a filled unit.
    void SetUp() override {
        AdPluginStandInTest::SetUp();
        engine::AssetCatalog::Instance().Reset();
        engine::AssetCatalog::Instance().Initialize(std::filesystem::path(QM_SOURCE_DIR) / "assets");
        // The README's example: every unit fills, and shows for 3 s.
        engine::File::WriteAtomic(dataDir_.Path() / AdPluginScenario::FileName,
                                  R"({"units": {"*": {"loads": [{"result": "fill"}]}}})");
        Start();
        CreateClient(50027, 2, reward_);
        Load("r1");
        Plugin().CallStatic("Client_Show", std::int64_t{7}, std::string("r1"));
    }
    void TearDown() override {
        AdPluginStandInTest::TearDown();
        engine::AssetCatalog::Instance().Reset();
    }
    // Null when no screen is up. Ask again after frames have run and do not keep the pointer,
    // because the screen is removed when the show ends.
    static TestAdScreen* Screen() { return engine::Scene::Instance().FindObjectOfType<TestAdScreen>(); }
    // A missing object gives a readable placeholder, so a comparison fails with a message and not
    // with a crash.
    static std::string TextOf(const char* name) {
        auto* object = engine::Scene::Instance().Find(std::string("TestAdScreen/Panel/") + name);
        return object ? object->GetComponent<engine::Text>()->GetText() : "(none)";
    }
    // The frames of `seconds`, then the plug-in's answers due by then.
    void Run(double seconds) {
        // Rounded, because a product such as 0.999 times its whole value would otherwise lose a
        // frame when cut to an int.
        Frames(static_cast<int>(std::lround(seconds * 60)));
        AdPluginClasses::WaitIdle();
        // Must come after WaitIdle: what the plug-in's thread posts while finishing its work is
        // only run by a later step.
        Step();  // what the plug-in's thread handed to the main thread
    }

    RecordingProxy reward_{AdPluginClasses::RewardCallback};
};

TEST_F(TestAdScreenTest, AFullScreenShowPutsItsScreenOverTheGameWithTheUnitAndTheSecondsLeftUntilItEnds) {
    auto* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf("Unit"), "Unit r1");
    EXPECT_EQ(TextOf("Kind"), "Rewarded test ad");
    EXPECT_EQ(TextOf("Countdown"), "Closes in 3 s");
    const auto* canvas = screen->GetGameObject()->GetComponent<engine::Canvas>();
    EXPECT_GT(canvas->SortingOrder(), 999) << "above the game's toasts";
    // Every picture is one of the art kit's.
    for (auto* image : screen->GetGameObject()->GetComponentsInChildren<engine::Image>()) {
        // An image without a sprite would mean that a picture was not found in the catalogue.
        EXPECT_NE(image->GetSprite(), nullptr) << image->Name();
    }

    // One of the three seconds is gone, so the countdown reads 2. The reward and the close are
    // still to come.
    Run(1.0);
    EXPECT_EQ(TextOf("Countdown"), "Closes in 2 s");
    EXPECT_EQ(reward_.Methods(), (std::vector<std::string>{"OnAdLoaded", "OnAdImpression", "OnAdPaid"}));
    // Three seconds in all: the screen is gone, and the reward is reported before the close.
    Run(2.0);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(reward_.Methods(), (std::vector<std::string>{"OnAdLoaded", "OnAdImpression", "OnAdPaid",
                                                           "OnUserEarnedReward", "OnAdClosed"}));
}

TEST_F(TestAdScreenTest, ItsCloseButtonEndsTheShowEarlyAsTheScenarioEndsItAndOnlyOnce) {
    Run(0.5);
    engine::Button* close = nullptr;
    for (auto* button : engine::Scene::Instance().FindObjectsOfType<engine::Button>()) {
        if (button->Name() == TestAdScreen::CloseButtonName) close = button;
    }
    ASSERT_NE(close, nullptr);
    close->Press();
    // Checked before any frame runs, so the button is already hidden when Press returns and cannot
    // be pressed a second time.
    EXPECT_FALSE(close->GetGameObject()->ActiveInHierarchy()) << "gone at once";
    AdPluginClasses::WaitIdle();
    // Only half a second of three was shown, yet the reward comes: the scenario's ending decides,
    // not the time watched.
    EXPECT_EQ(reward_.Methods(), (std::vector<std::string>{"OnAdLoaded", "OnAdImpression", "OnAdPaid",
                                                           "OnUserEarnedReward", "OnAdClosed"}));
    // Runs well past the planned end at 3 s. Its timer still falls due, and a second reward or
    // close would make the count more than 5.
    Run(5.0);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(reward_.Methods().size(), 5u) << "the show's own end finds it over";
}

// Kept as an artefact of the run, for a reader to look at.
TEST_F(TestAdScreenTest, TheScreenAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    // Half a second, so the screen is still up when the picture is taken; the show lasts three.
    Frames(30);
    const auto shot = qmtest::SaveArtefactScreenshot(presenter, "test_ad_screen.png");
    // Stops here if no picture was made, since the next line reads from it. The width is checked,
    // the drawing itself is not compared.
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 1080);
}

TEST(AdPluginScenarioTest, AScenarioThatDoesNotReadNamesTheKeyAndWhatWasExpected) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"{units:", "not JSON"},
        {R"({"plugin":{"delay_ms":1e999}})", "not JSON"},  // past a double's range
        {"[]", "the file: expected an object"},
        {R"({"plugins":{}})", "plugins: unknown key of a scenario"},
        {R"({"plugin":{"result":"maybe"}})", "plugin.result: expected \"success\", \"failure\" or \"never\""},
        {R"({"plugin":{"delay_ms":-1}})", "plugin.delay_ms: expected a whole number of 0 or more"},
        {R"({"platforms":{"admob":{}}})", "platforms.admob: expected a platform id"},
        {R"({"create_client":"no"})", "create_client: expected true or false"},
        {R"({"units":{"u":{"loads":{}}}})", "units.u.loads: expected an array"},
        {R"({"units":{"u":{"loads":[{"revenue":1}]}}})", "units.u.loads[0].result: missing"},
        {R"({"units":{"u":{"loads":[{"result":"fail","revenue":1}]}}})", "units.u.loads[0].revenue: unknown key of a failure"},
        {R"({"units":{"u":{"show":{"result":"complete","code":1}}}})", "units.u.show.code: unknown key of a show"},
        {R"({"units":{"platform:x":{}}})", "units.platform:x: expected a platform id"},
        {R"({"commands":[{"after_ms":1}]})", "commands[0].text: missing"},
    };
    // A text that is read without complaint is recorded as a failure and the loop goes on, so one
    // run reports all bad cases. The expected message need only be part of what is thrown. An
    // exception of another type is not caught here and ends the test.
    for (const auto& c : cases) {
        try {
            AdPluginScenario::Parse(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const AdPluginScenarioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << " gave " << e.what();
        }
    }
}

// Reads a scenario that uses every section and checks how values are converted and which entry
// answers for a platform or a unit.
TEST(AdPluginScenarioTest, AWholeScenarioReads) {
    const auto s = AdPluginScenario::Parse(R"({
        "plugin": {"result": "failure", "delay_ms": 50},
        "platforms": {"50002": {"result": "never"}, "*": {"delay_ms": 5}},
        "create_client": true,
        "units": {
            "u1": {"loads": [{"result": "fail", "code": 2, "message": "timeout", "mediated_network_code": 7},
                             {"result": "fill", "id": "ad-1", "revenue": 2.5, "network_name": "AdMob",
                              "load_latency": [{"n": 1}], "delay_ms": 100}],
                   "refresh_s": 30, "ready": true,
                   "show": {"result": "complete", "show_ms": 10, "leave_app": true, "micros": 99, "extras": {"a": 1}}},
            "platform:50001": {"loads": [{"result": "silent"}], "show": {"result": "fail_to_show", "code": 4}}
        },
        "commands": [{"text": "zt://cmd/show_log", "after_ms": 20}]
    })");
    EXPECT_EQ(s.Plugin.Result, AdPluginScenario::InitResult::Failure);
    EXPECT_EQ(s.Plugin.DelayMs, 50);
    // 50002 has its own entry and that one is used; the star entry answers for 50027, which has
    // none.
    EXPECT_EQ(s.PlatformInit(50002).Result, AdPluginScenario::InitResult::Never);
    EXPECT_EQ(s.PlatformInit(50027).DelayMs, 5);
    const auto* u1 = s.UnitFor("u1", 50002);
    ASSERT_NE(u1, nullptr);
    ASSERT_EQ(u1->Loads.size(), 2u);
    // Written as the number 7 in the file and kept as text.
    EXPECT_EQ(u1->Loads[0].MediatedNetworkCode, "7");
    EXPECT_EQ(u1->Loads[1].Id, "ad-1");
    // Nested JSON is kept as text and written out again, so the blank after the colon is gone.
    EXPECT_EQ(u1->Loads[1].LoadLatency, R"([{"n":1}])");
    EXPECT_TRUE(u1->Ready);
    EXPECT_EQ(u1->Show.Micros, 99);
    // There is no unit fb, so the entry for the whole platform 50001 answers.
    EXPECT_EQ(s.UnitFor("fb", 50001)->Show.Result, AdPluginScenario::ShowResult::FailToShow);
    // For platform 50002 there is neither a platform entry nor a star entry among the units, and
    // the result is null. Callers have to check for it.
    EXPECT_EQ(s.UnitFor("fb", 50002), nullptr);
    ASSERT_EQ(s.Commands.size(), 1u);
    EXPECT_EQ(s.Commands[0].AfterMs, 20);
}

}  // namespace
