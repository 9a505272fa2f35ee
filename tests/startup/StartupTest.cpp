/*
 * Runs the game's start-up inside the test runtime and checks what it leaves behind: registration
 * order, package states, log lines, debug pages and recorded analytics events. Tests enter either
 * through Start, which installs the start-up hook and runs it, or through Manifest::Boost
 * directly. Identifier and start-up arguments have to be set before that, because the start reads
 * them. Packages may still be starting when Start returns, so tests that need their later work run
 * frames, and TearDown waits for the rest.
 */
#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "analytics/AnalysisModule.h"
#include "analytics/AnalysisSetting.h"
#include "support/runtime/RuntimeFixture.h"
#include "core/corvelle/Cv.h"
#include "core/environment/AppRuntime.h"
#include "core/runtime/GameContext.h"
#include "core/runtime/TypeRegistry.h"
#include "core/settings/GameServiceSettings.h"
#include "core/settings/SettingStore.h"
#include "debugbox/ConsolePanel.h"
#include "debugbox/DebugBox.h"
#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/LogCache.h"
#include "debugbox/OptionsPanel.h"
#include "analytics/experiments/ExperimentUIPanel.h"
#include "archive/debugging/ArchiveDebugInjector.h"
#include "core/haptics/VibrationPanel.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Text.h"
#include "engine/core/AppInfo.h"
#include "platform/android/AndroidBridge.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "startup/Manifest.h"
#include "startup/Startup.h"

using namespace Plinthar;
using namespace Plinthar::GameServices;

namespace {

class StartupTest : public qmtest::RuntimeTest {
protected:
    // The started packages finish their asynchronous starts (the push
    // service waits for Firebase's check, frames later) before the runtime
    // is reset, so no start is left waiting.
    void TearDown() override {
        // Some starts wait on real time (remote configuration's first fetch),
        // which a loaded machine stretches past a few frames.
        for (int i = 0; i < 300 && AnyStarting(); ++i) {
            // Each round runs one frame and sleeps 10 ms, so a start that never ends is given up
            // after 300 rounds, about three seconds of sleep, and cannot hang the test run.
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Frames(5);
        RuntimeTest::TearDown();
    }
    static bool AnyStarting() {
        for (auto* package : GameContext::Packages()) {
            // A package that does not implement IStatus has no state to wait for and counts as not
            // starting.
            auto* status = dynamic_cast<IStatus*>(package);
            if (status && status->CurrentStatus() == Status::Initializing) return true;
        }
        return false;
    }
    // The hook has to be installed before the hooks are run, or the run would not include it.
    void Start() {
        Initializer::Startup::Install();
        P().RunStartupHooks();
    }
};

// The expected registration order. Tests compare it index by index with GameContext::Packages and
// use its size, so a package added to the start-up needs its entry here at the same position.
const std::vector<std::string> kPackages = {
    "LoggerModule",     "VibrationModule", "RemoteConfigModule", "AudioModule",           "AnalysisModule",
    "AttributeModule",  "CrashModule",     "PrivacyModule",      "ExperimentModule",      "NotificationsModule",
    "UserValueEventReporter", "CoreEventExtension", "TagEventExtension"};

TEST_F(StartupTest, RegistersSettingsThenPackagesThenStartsThemInOrder) {
    qmtest::LogCapture log;
    Start();
    std::vector<std::string> expected;
    // The settings are listed in the order their registration is logged, all of them ahead of the
    // first package.
    for (auto name : {"RemoteConfigSetting", "VibrationSettings", "ExperimentSettings", "LoggerSettings",
                      "NotificationsSetting", "AnalysisSetting", "AudioMasterSetting", "GameServiceSettings"}) {
        expected.push_back(std::string("[Game-Services] 注册Settings配置：") + name);
    }
    for (const auto& name : kPackages) {
        // Picks the wording of the log line. CrashModule is registered as an extension in spite of
        // its name, and "Event" matches UserValueEventReporter, CoreEventExtension and
        // TagEventExtension, which makes four extensions and nine modules.
        bool extension = name == "CrashModule" || name.find("Event") != std::string::npos;
        // The two texts differ in more than the noun: the extension line has a blank before the
        // bracket and the module line has none. The comparison is exact, so both must stay as
        // logged.
        expected.push_back(extension ? "[Game-Services] 注册扩展包 [" + name + "]."
                                     : "[Game-Services] 注册模块包[" + name + "].");
    }
    expected.push_back("[Game-Services] AutoInitialized");
    std::vector<std::string> got;
    for (const auto& line : log.Lines()) {
        // Other lines may come between these without harm, but a missing, repeated or reordered
        // registration line fails the comparison.
        if (line.text.find("注册") != std::string::npos || line.text.find("AutoInitialized") != std::string::npos) {
            got.push_back(line.text);
        }
    }
    EXPECT_EQ(got, expected);

    auto packages = GameContext::Packages();
    // Stops the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(packages.size(), kPackages.size());
    for (std::size_t i = 0; i < packages.size(); ++i) {
        EXPECT_EQ(TypeNameOf(*packages[i]), kPackages[i]);
        auto* status = dynamic_cast<IStatus*>(packages[i]);
        ASSERT_NE(status, nullptr);
        // The audio package finishes its start once its descriptors have loaded, the
        // experiments once their records are read, frames later; the attribution
        // package after the first frame; the event extensions once their rules are fetched.
        bool later = kPackages[i] == "AudioModule" || kPackages[i] == "ExperimentModule" ||
                     kPackages[i] == "AttributeModule" || kPackages[i] == "UserValueEventReporter" ||
                     kPackages[i] == "CoreEventExtension" || kPackages[i] == "TagEventExtension";
        // The states are read before any frame has run since Start, so the six packages that
        // finish later must still be Initializing. Running a frame ahead of this loop could change
        // the outcome.
        auto want = later ? Status::Initializing : Status::Initialized;
        EXPECT_EQ(status->CurrentStatus(), want) << kPackages[i];
    }
    EXPECT_TRUE(GameContext::IsInitialized());

    // The packages with a logger started in registration order.
    auto starts = qmtest::LinesWith(log, "] Initializing....");
    // Eleven of the thirteen packages log this line. LoggerModule and VibrationModule come before
    // RemoteConfigModule in the order, and the first line is already RemoteConfigModule's.
    ASSERT_EQ(starts.size(), 11u);
    EXPECT_EQ(starts.front(), "GameLog-[RemoteConfigModule] Initializing....");
    EXPECT_EQ(starts.back(), "GameLog-[TagEventExtension] Initializing....");
}

TEST_F(StartupTest, HeadlessStartUpCallsStartCompatOnce) {
    Start();
    // Runs a frame before counting, so that a second call made just after the start would be
    // noticed too.
    Step();
    int calls = 0;
    for (const auto& call : platform::android::AndroidBridge::Calls()) {
        // The bridge records Java calls of all kinds, so class and member name are both matched
        // before the call's kind and its empty argument list are checked.
        if (call.className == "com.target33.compat.CompatHandler" && call.member == "startCompat") {
            EXPECT_EQ(call.kind, platform::android::JavaCallKind::Static);
            EXPECT_TRUE(call.args.empty());
            ++calls;
        }
    }
    EXPECT_EQ(calls, 1);
}

TEST_F(StartupTest, MissingGeneratedCodeFallsBackToDefaults) {
    Initializer::Manifest::Boost();  // nothing registered in the type table
    auto settings = GameServiceSettings::LoadSettings();
    // The settings object exists with an empty Domain, and the full set of packages is registered
    // all the same.
    EXPECT_TRUE(settings->Domain.empty());
    EXPECT_EQ(GameContext::Packages().size(), kPackages.size());
}

TEST_F(StartupTest, StartUpMarksTheDebugBoxPages) {
    // Marked pages are static state, so they are cleared first and the list holds only what Boost
    // marks.
    Pryglass::Annotation::DebugInjectorAttribute::Reset();
    Initializer::Manifest::Boost();
    std::vector<std::string> titles;
    for (const auto& page : Pryglass::Annotation::DebugInjectorAttribute::CreatePanels()) titles.push_back(page->Title());
    EXPECT_EQ(titles, (std::vector<std::string>{"游戏选项", "系统日志", "振动调试", "存档", "分组实验"}));
    titles.clear();
    for (const auto& page : Pryglass::Annotation::DebugInjectorAttribute::CreateLegacyPanels()) {
        titles.push_back(page->Title());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"分组实验"})) << "the immediate-mode box has its own pages";
    // Boost has already marked the pages. Marking them a second time must leave five and not make
    // ten.
    Initializer::Manifest::RegisterDebugPages();
    EXPECT_EQ(Pryglass::Annotation::DebugInjectorAttribute::CreatePanels().size(), 5u) << "a page is marked once";
}

// Whether the window shows some text of its page inside its own view and
// inside the screen.
bool ShowsItsPage(Pryglass::WindowController& window) {
    // The page's container sits inside the view, so the parent's rectangle is the visible area and
    // the container's own may be larger.
    auto* view = window.SubContainer()->GetGameObject()->Parent()->GetRectTransform();
    engine::Vector3 v[4];
    view->GetWorldCorners(v);
    // Corner 0 gives the left and bottom edges, corner 1 the top and corner 2 the right. A view
    // that sticks out on one side fails, while one that ends exactly on the screen's edge passes.
    if (v[0].y < 0 || v[1].y > engine::Screen::Height() || v[0].x < 0 || v[2].x > engine::Screen::Width()) return false;
    for (auto* text : window.SubContainer()->GetGameObject()->GetComponentsInChildren<engine::Text>()) {
        if (text->GetText().empty()) continue;
        engine::Vector3 c[4];
        text->GetRectTransform()->GetWorldCorners(c);
        // An overlap is enough; the text need not lie wholly inside. With a view from 0 to 100
        // across, a text from 90 to 150 counts and one from 100 to 150 does not, as the
        // comparisons are strict.
        const bool inside = c[2].x > v[0].x && c[0].x < v[2].x && c[1].y > v[0].y && c[0].y < v[1].y;
        // A text whose rectangle has collapsed to 1 unit or less in either direction does not
        // count as shown.
        if (inside && c[2].x - c[0].x > 1 && c[1].y - c[0].y > 1) return true;
    }
    return false;
}

template <typename T>
void ExpectShown(const char* name) {
    // ASSERT_TRUE returns from this helper only, so when one page fails to open the caller still
    // goes on to the next. It also needs the helper to return void.
    ASSERT_TRUE(Pryglass::DebugBox::OpenUIPanel<T>()) << name;
    // Takes the window opened last to be the one of this panel, so nothing else may open a window
    // between these two lines.
    auto* window = Pryglass::DebugBoxToolKit::Windows().back();
    EXPECT_TRUE(ShowsItsPage(*window)) << name << " shows nothing of its page within the screen";
}

TEST_F(StartupTest, EveryMarkedPageShowsInAWindowOfItsOwnWithinTheScreen) {
    Pryglass::Annotation::DebugInjectorAttribute::Reset();
    Initializer::Manifest::Boost();
    Start();
    Frames(3);
    // Ties the number of marked pages to the five calls below, so a new page cannot go without a
    // check of its own.
    EXPECT_EQ(Pryglass::Annotation::DebugInjectorAttribute::CreatePanels().size(), 5u) << "each is below";
    ExpectShown<Pryglass::OptionsPanel>("options");
    ExpectShown<Pryglass::Box::ConsolePanel>("console, 1000 high");
    ExpectShown<Kit::Vibrate::VibrationPanel>("vibration");
    ExpectShown<Archive::Debugging::ArchiveDebugInjector>("archive");
    ExpectShown<Experiment::ExperimentUIPanel>("experiments");
}

TEST_F(StartupTest, AStoreBuildOpensNoDebugBoxAndCachesNoLine) {
    // This identifier selects Production, as the assertion below confirms before the refusals are
    // tested.
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");
    Initializer::Manifest::Boost();
    ASSERT_EQ(AppRuntime::Current(), Environment::Production);
    qmtest::LogCapture log;
    EXPECT_FALSE(Pryglass::DebugBox::OpenUIPanel<Pryglass::Box::ConsolePanel>());
    Pryglass::DebugBox::Run();
    EXPECT_FALSE(Pryglass::DebugBox::IsRunning()) << "no Shrink";
    // The return value says that the command is known, not that it took effect. That is why the
    // log must not hold "Unrecognized command" further down.
    EXPECT_TRUE(AppRuntime::ExecuteCommand("-virtualLog 1")) << "known, and refused";
    Pryglass::DebugBox::Alert("x", Pryglass::MessageType::Info);
    Pryglass::DebugBox::SetLogCache(true, 100);
    EXPECT_TRUE(Pryglass::DebugBoxToolKit::Windows().empty());
    EXPECT_TRUE(Pryglass::DebugBoxToolKit::Dialogs().empty());
    EXPECT_TRUE(Pryglass::DebugBoxToolKit::Alerts().empty());
    EXPECT_FALSE(Pryglass::Box::LogCache::IsEnable());
    // Caching was asked for above with SetLogCache(true, 100), so an empty cache after this line
    // shows that the request was ignored.
    engine::Debug::LogWarning("a line a store build keeps to itself");
    EXPECT_TRUE(Pryglass::Box::LogCache::LOGEntries().empty());
    EXPECT_FALSE(log.Contains("Unrecognized command"));

    // Only the identifier changes here, with no new start, so a result remembered from the first
    // refusal would fail the next check.
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
    EXPECT_TRUE(Pryglass::DebugBox::OpenUIPanel<Pryglass::Box::ConsolePanel>()) << "the predicate asks each time";
}

TEST_F(StartupTest, StartupArgumentsFillTheSettingsAndReachTheCommandSource) {
    engine::AppInfo::SetStartupArguments({"-mode", "s", "-x", "1"});
    int changes = 0;
    // Added before Start, because the environment changes while the arguments are being handled.
    AppRuntime::OnChangedEvent().Add([&](Environment, Environment) { ++changes; });
    qmtest::LogCapture log;
    Start();
    // The separate arguments are joined with single blanks into one setting, which AppConfig then
    // splits into names and values again: "-mode s" gives mode = s, and that selects SandBox.
    EXPECT_EQ(GameServiceSettings::LoadSettings()->StartupArguments, "-mode s -x 1");
    auto config = AppConfig(GameServiceSettings::LoadSettings()->StartupArguments);
    EXPECT_EQ(config.ConfigData().at("mode"), "s");
    EXPECT_EQ(AppRuntime::Current(), Environment::SandBox);
    EXPECT_EQ(changes, 1);
    // The unknown -x is reported together with its value and does not stop -mode from taking
    // effect.
    EXPECT_TRUE(log.Contains("Unrecognized command [-x 1]."));
}

TEST_F(StartupTest, TheLaunchUrlIsNoCommandAndItsQueryStaysOutOfTheLog) {
    // The name and its address are passed over as a pair. The -x after them must still be handled,
    // which shows that the rest of the arguments is not lost with them.
    engine::AppInfo::SetStartupArguments({"-launchUrl", "debug-bridge://open?uid=abc123", "-x", "1"});
    qmtest::LogCapture log;
    Start();
    EXPECT_FALSE(log.Contains("abc123"));
    EXPECT_TRUE(log.Contains("Unrecognized command [-x 1]."));
}

TEST_F(StartupTest, ShippedSettingsKeepTheAttributionKeyOutOfSightInText) {
    Start();
    auto analysis = Corvelle::Analysis::AnalysisSetting::LoadSettings();
    // The loaded field holds the key in full, and only the text form is masked.
    EXPECT_EQ(analysis->AppsFlyerSetting->DevKey, "Qm3TzpLx8RcvYd5NhfKw2E");
    EXPECT_EQ(analysis->LogLevel(), static_cast<LogLevel>(30));
    EXPECT_FALSE(analysis->Debug());
    auto text = analysis->ToString();
    EXPECT_EQ(text.find("Qm3TzpLx8RcvYd5NhfKw2E"), std::string::npos);
    // The mask keeps two characters at each end, enough to tell keys apart in a log.
    EXPECT_NE(text.find("Qm******************2E"), std::string::npos);
}

TEST_F(StartupTest, ProductionIdentifierLogsNothingOnceTheLoggerRuns) {
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch");
    qmtest::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("AutoInitialized"));
    // The registration lines are logged before this point, so AutoInitialized is present, but no
    // package's own start line gets through.
    EXPECT_EQ(qmtest::LinesWith(log, "Initializing....").size(), 0u);
    // Drops the start-up lines, so the last check sees only what is logged afterwards. Even an
    // Error is held back.
    log.Clear();
    Corvelle::Core::Cv::Log("after start", LogLevel::Error);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StartupTest, EventsSentThroughTheAnalysisModuleLandInTheDataFolder) {
    Start();
    auto* analysis = Corvelle::Core::Cv::Resolve<Corvelle::Analysis::IAnalysis>();
    ASSERT_NE(analysis, nullptr);
    Corvelle::Analysis::AnalysisExtension::SendEvent(analysis, "app_open", {{"type", "normal"}, {"node", 3}});
    // A condition narrows an event to the platforms its predicate accepts. This one still reaches
    // the Firebase event file, while the one below accepts no platform, so its event must be
    // absent.
    auto firebaseOnly = analysis->CreateCondition(
        [](Corvelle::Analysis::Platform p) { return p == Corvelle::Analysis::Platform::Firebase; });
    firebaseOnly->SendEvent("lib_app_launch", false, {{"ratio", 0.5}, {"flag", true}});
    auto nowhere = analysis->CreateCondition([](Corvelle::Analysis::Platform) { return false; });
    nowhere->SendEvent("dropped", false, {});
    Frames(3);  // Firebase is ready a frame after the first
    std::ifstream in(platform::sdk::AnalyticsSdk::EventsPath());
    std::vector<nlohmann::json> lines;
    int firstOpen = 0;
    for (std::string line; std::getline(in, line);) {
        auto json = nlohmann::json::parse(line);
        // The analysis package's own report of a first start.
        if (json["name"] == "lib_first_open_scene") {
            // Counted apart from the others, so the test does not depend on where this report
            // falls among them.
            ++firstOpen;
            continue;
        }
        // Every event ends with the road's network state, time and id.
        auto& params = json["parameters"];
        // Guards the indexes below: with fewer than three entries the unsigned size() - 3 would
        // wrap round.
        ASSERT_GE(params.size(), 3u);
        EXPECT_EQ(params[params.size() - 3][0], "lib_net_status");
        EXPECT_EQ(params[params.size() - 2][0], "lib_event_timestamp");
        EXPECT_EQ(params[params.size() - 1][0], "lib_event_id");
        // Time and id differ from run to run, so the three closing entries are cut off to let the
        // rest be compared exactly. The reference makes this change the json that is stored next.
        params.erase(params.end() - 3, params.end());
        lines.push_back(json);
    }
    EXPECT_EQ(firstOpen, 1);
    // First the notifications package's own launch report, sent as it starts.
    ASSERT_EQ(lines.size(), 3u);
    // The first and last events share this name, so their parameters tell them apart.
    EXPECT_EQ(lines[0]["name"], "lib_app_launch");
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::parse(R"([["from","other"],["item","unknown"]])"));
    EXPECT_EQ(lines[1]["name"], "app_open");
    EXPECT_EQ(lines[1]["parameters"], nlohmann::json::parse(R"([["type","normal"],["node",3]])"));
    EXPECT_EQ(lines[2]["name"], "lib_app_launch");
    // Parameters are kept as an array of name and value pairs, so their order is checked as well.
    // The number stays a number, while the flag is written as the text "True".
    EXPECT_EQ(lines[2]["parameters"], nlohmann::json::parse(R"([["ratio",0.5],["flag","True"]])"));
    EXPECT_TRUE(lines[1]["time"].is_number_integer());
}

}  // namespace
