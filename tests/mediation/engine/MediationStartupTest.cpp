/*
 * Starts the mediation against a scripted Android plug-in and checks in what order it calls the
 * networks, which state it ends in and which events it reports. A test first lays out its
 * resources and, where needed, a plug-in scenario or a consent script, because the start-up reads
 * them as it goes. It then calls InitializeAsync, mostly through Start, and lets steps run until
 * the completion callback has counted up completed_. The outcome is read from the Mediation
 * singleton, from the plug-in's recorded initialize calls and from the events collected in
 * analysis_.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/internal/MediationApiImpl.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/results/SessionResult.h"
#include "mediation/MediationFixture.h"
#include "platform/android/adplugin/AdPluginScenario.h"

using Tarnwick::Api::VesmerMediation;
using Tarnwick::Core::Mediation;
using Tarnwick::Core::MediationState;
using platform::android::AdPluginScenario;

namespace {

// Adds two things to the shared fixture: a record of the events sent during start-up and a counter
// of the completion callbacks.
class MediationStartupTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        analysis_ = Register<qmtest::AnalysisFake>();
        // The echo switch is static and outlives the test, so TearDown has to turn it on again for
        // the tests that follow.
        engine::Debug::SetEcho(false);
    }
    void TearDown() override {
        engine::Debug::SetEcho(true);
        MediationTest::TearDown();
    }

    // Starts the mediation and lets it run until it completes, or until the
    // plug-in was asked to start `waitedFor`; the number of completions.
    int Start(const std::string& waitedFor = "") {
        // The callback counts in a member and not in a local, so a completion that arrives after
        // Start has returned still shows, as the thirty-second test needs.
        VesmerMediation::InitializeAsync([this] { ++completed_; });
        SettleUntil([&] {
            // Without a name the wait ends at the first completion. With one it ends as soon as
            // that call is listed, and completed_ may then still be 0.
            if (waitedFor.empty()) return completed_ > 0;
            const auto calls = InitializeCalls();
            return std::find(calls.begin(), calls.end(), waitedFor) != calls.end();
        });
        // The extra steps give a second completion the chance to run; tests that expect 1 would
        // then see 2.
        Settle(5);
        return completed_;
    }
    int SentCount(const std::string& name) const {
        int n = 0;
        // The comparison binds tighter than +=, so each event adds 1 when its name matches and 0
        // otherwise.
        for (const auto& sent : analysis_->sent) n += sent.name == name;
        return n;
    }
    // The code a reward load answers with now.
    static int RewardLoadCode() {
        // The lambda writes to this local by reference, so the load has to answer before
        // LoadReward returns. 0 means success but also "no answer yet"; the tests therefore
        // compare with the definite code 10000.
        int code = 0;
        Mediation::Instance().LoadReward("scene", "27749", nullptr, [&](const Tarnwick::Core::SessionResult& result) {
            code = result.Success() ? 0 : result.GetError()->GetCode();
        });
        return code;
    }
    // The shipped settings (AdMob, AppLovin) with only AppLovin, or with
    // AppLovin first.
    static std::string AppLovinOnlySettings() {
        // Editing the shipped settings, instead of keeping a second copy here, lets the tests
        // follow later changes to the other entries.
        auto settings = nlohmann::json::parse(ShippedResource("vesmer_mediation_config"));
        auto& platforms = settings["platforms"];
        // Removes by position, not by name: AdMob has to stay the first entry of the shipped list
        // for AppLovin to be the one left.
        platforms.erase(platforms.begin());
        return settings.dump();
    }
    static std::string AppLovinFirstSettings() {
        auto settings = nlohmann::json::parse(ShippedResource("vesmer_mediation_config"));
        auto& platforms = settings["platforms"];
        // Needs at least two entries in the shipped list, since it addresses both by index.
        std::swap(platforms[0], platforms[1]);
        return settings.dump();
    }

    std::shared_ptr<qmtest::AnalysisFake> analysis_;
    // Restart does not clear this; a test that starts again after it sets the counter back to 0
    // itself.
    int completed_ = 0;
};

TEST_F(MediationStartupTest, StartsOnceThePlugInThenTheNetworksNotRequiredFirst) {
    UseResources({{"vesmer_mediation_config", AppLovinFirstSettings()}});
    // The three callbacks add 1, 10 and 100, so the sum tells which of them ran. A final 1 means
    // that only the first did, and that calls made during or after the start-up are dropped
    // together with their callbacks.
    VesmerMediation::InitializeAsync([this] { ++completed_; });
    VesmerMediation::InitializeAsync([this] { completed_ += 10; });  // while the first runs
    SettleUntil([&] { return completed_ > 0; });
    Settle(5);
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(Mediation::Instance().State(), MediationState::Initialized);
    VesmerMediation::InitializeAsync([this] { completed_ += 100; });  // after it
    Settle(5);
    EXPECT_EQ(completed_, 1);
    // AdMob first although the settings list AppLovin first: AppLovin must answer.
    EXPECT_EQ(InitializeCalls(), (std::vector<std::string>{"Plugin_Initialize", "Platform_Initialize 50002",
                                                          "Platform_Initialize 50027"}));
    EXPECT_TRUE(Mediation::Instance().GetPlatformClient(Tarnwick::Api::Platform::Applovin));
    EXPECT_TRUE(Mediation::Instance().GetPlatformClient(Tarnwick::Api::Platform::Admob));
    EXPECT_EQ(Mediation::Instance().MediationApiImpl().SessionControllers().size(), 3u) << "the default configuration";
    EXPECT_EQ(SentCount("lib_ad_fot"), 1);

    Restart();
    // Drops the first run's events, so that the count below covers the second run alone.
    analysis_->sent.clear();
    UseResources();
    completed_ = 0;
    EXPECT_EQ(Start(), 1);
    EXPECT_EQ(SentCount("lib_ad_fot"), 0) << "the first open only";
}

TEST_F(MediationStartupTest, ABrokenDefaultConfigurationFailsTheStartUpButEndsIt) {
    // One broken text for the default configuration and the log message it has to produce.
    struct Case {
        std::string text;
        std::string message;
    };
    // Only the app id differs from the shipped file, so the mismatch alone is what fails this
    // case.
    auto wrongApp = nlohmann::json::parse(ShippedResource("mediation_default_controller_android"));
    wrongApp["data"]["app_id"] = "999";
    // The cases go from no file, to white space only, to JSON cut off before its last brace, to
    // valid JSON without "data", to a foreign app id. The third and fourth share one message, so a
    // parse error and a missing part are reported alike.
    for (const Case& c : {Case{kMissing, "mediation_default_controller_android.json 不存在"},
                          Case{"  \n", "mediation_default_controller_android.json 内容为空"},
                          Case{"{\"status\":\"ok\"", "mediation_default_controller_android.json 数据异常"},
                          Case{"{\"status\":\"ok\"}", "mediation_default_controller_android.json 数据异常"},
                          Case{wrongApp.dump(), "AppId为4711802356,mediation_default_controller_android.json中AppId为999 两者不一致"}}) {
        Restart();
        completed_ = 0;
        UseResources({{"mediation_default_controller_android", c.text}});
        // Has to exist before Start, because the message is logged while the start-up runs.
        qmtest::LogCapture log;
        // A failed start-up still calls back exactly once; a game waiting for the completion would
        // otherwise hang.
        EXPECT_EQ(Start(), 1) << c.message;
        EXPECT_EQ(Mediation::Instance().State(), MediationState::InitializeFailed) << c.message;
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_EQ(RewardLoadCode(), 10000) << c.message;
    }
}

TEST_F(MediationStartupTest, ACacheWithoutControllersFallsBackToTheDefaultButKeepsItsRegion) {
    UseResources();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Start reads it.
    std::ofstream(dataDir_.Path() / "_cache_m")
        << R"({"status":"ok","data":{"app_id":"4711802356","controller":[],"ip_country":"DE","do_not_sell_region":1}})";
    EXPECT_EQ(Start(), 1);
    // The region comes from the cache although its empty controller list was passed over for the
    // default's three.
    EXPECT_EQ(Mediation::Instance().CountryCode(), "DE");
    EXPECT_EQ(Mediation::Instance().MediationApiImpl().SessionControllers().size(), 3u);
    // The number 1 in the cache reaches the plug-in as the text "True".
    EXPECT_EQ(platform::android::AdPluginClasses::ExtraParameter("configuration", "key_do_not_sell_region"), "True");
}

TEST_F(MediationStartupTest, ACacheThatDoesNotReadIsReportedAndCountsAsNone) {
    UseResources();
    // 150 braces are invalid JSON and longer than the 100 characters the report keeps, so the cut
    // can be checked.
    std::ofstream(dataDir_.Path() / "_cache_m") << std::string(150, '{');
    EXPECT_EQ(Start(), 1);
    EXPECT_EQ(Mediation::Instance().State(), MediationState::Initialized);
    // Asserted first, since the loop below would check nothing if the event were absent.
    ASSERT_EQ(SentCount("lib_ad_cached_config_parse_fail"), 1);
    for (const auto& sent : analysis_->sent) {
        if (sent.name != "lib_ad_cached_config_parse_fail") continue;
        ASSERT_EQ(sent.parameters.size(), 2u);
        // The first parameter is the start of the cache text, 100 of its 150 characters; the
        // second, the error, is held to the same limit.
        EXPECT_EQ(sent.parameters[0].ValueText(), std::string(100, '{'));
        EXPECT_LE(sent.parameters[1].ValueText().size(), 100u);
    }
}

TEST_F(MediationStartupTest, ARequiredNetworkThatNeverAnswersFailsTheStartUpAfterThirtySeconds) {
    UseResources({{"vesmer_mediation_config", AppLovinOnlySettings()}});
    AdPluginScenario scenario;
    scenario.Platforms["50027"].Result = AdPluginScenario::InitResult::Never;
    platform::android::AdPluginClasses::SetScenario(scenario);
    // Returns once the plug-in has been asked to start AppLovin, so the seconds below are counted
    // from about that call.
    EXPECT_EQ(Start("Platform_Initialize 50027"), 0);
    // 28 steps of one second stay below the limit of thirty; the 3 after them make 31 and pass it.
    Settle(28, 1.0);
    EXPECT_EQ(completed_, 0) << "still waiting";
    EXPECT_EQ(Mediation::Instance().State(), MediationState::Initializing);
    Settle(3, 1.0);
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(Mediation::Instance().State(), MediationState::InitializeFailed);
    EXPECT_FALSE(Mediation::Instance().GetPlatformClient(Tarnwick::Api::Platform::Applovin));
    EXPECT_EQ(RewardLoadCode(), 10000);
}

TEST_F(MediationStartupTest, RefusedConsentEndsTheStartUpWithoutStartingAnyNetwork) {
    UseResources();
    platform::sdk::ConsentScript script;
    // Consent is required both before and after the form, and ads may not be requested either
    // time, so showing the form does not help.
    script.Status = platform::sdk::ConsentStatus::Required;
    script.CanRequestAds = false;
    script.StatusAfterForm = platform::sdk::ConsentStatus::Required;
    script.CanRequestAdsAfterForm = false;
    platform::sdk::ConsentInformation::SetScript(script);
    EXPECT_EQ(Start(), 1);
    // A refusal completes like any other start-up but leaves the state at Uninitialize, not at
    // InitializeFailed.
    EXPECT_EQ(Mediation::Instance().State(), MediationState::Uninitialize);
    EXPECT_TRUE(InitializeCalls().empty());
    EXPECT_EQ(SentCount("lib_ad_config_result"), 0) << "nothing is asked before consent";
    EXPECT_EQ(RewardLoadCode(), 10000);
}

// A quit while the core waits for its settings ends the start-up there: a
// step that went on would queue file work after the last the game settles.
TEST_F(MediationStartupTest, AQuitEndsTheStartUpAtItsNextStep) {
    UseResources();
    VesmerMediation::InitializeAsync([this] { ++completed_; });
    // Sent before any step has run, so the start-up has only got as far as its first wait.
    engine::Player::Instance().SendQuit();
    Settle(30);
    EXPECT_EQ(Mediation::Instance().AppId(), "") << "the core stopped after its first wait";
    EXPECT_EQ(Mediation::Instance().State(), MediationState::Uninitialize);
    EXPECT_TRUE(InitializeCalls().empty());
    // Unlike a refusal or a failure, a quit leaves the completion callback uncalled.
    EXPECT_EQ(completed_, 0);
}

TEST_F(MediationStartupTest, WithoutAConfigurationHostTheRefreshFailsAtOnceAndIsReported) {
    UseResources();
    EXPECT_EQ(Start(), 1);
    ASSERT_EQ(SentCount("lib_ad_config_result"), 1);
    // A key that was not sent reads as an empty string through operator[], which fails the
    // comparisons below without throwing.
    std::map<std::string, std::string> params;
    for (const auto& sent : analysis_->sent) {
        if (sent.name != "lib_ad_config_result") continue;
        for (const auto& p : sent.parameters) params[p.Key()] = p.ValueText();
    }
    EXPECT_EQ(params["isSuccess"], "false");
    EXPECT_EQ(params["firstSend"], "true");
    EXPECT_EQ(params["do_not_sell_region"], "-1");
    EXPECT_NE(params["reason"].find("MediationConfigHost"), std::string::npos);
    // A failed refresh writes no cache file, so there is nothing for a next run to read from it.
    EXPECT_FALSE(std::filesystem::exists(dataDir_.Path() / "_cache_m"));
}

}  // namespace

namespace {

// The start-up summary's parameters as "key(Type)" in order, and its values
// by key.
struct Summary {
    // Keeps the order of sending and any duplicates, while the map below holds only the last value
    // of a key.
    std::vector<std::string> keys;
    std::map<std::string, std::string> values;
};

// Joins the parameters of all matching events into one list, so callers first assert that exactly
// one was sent.
Summary SummaryOf(const qmtest::AnalysisFake& analysis) {
    Summary summary;
    for (const auto& sent : analysis.sent) {
        if (sent.name != "lib_mediation_initialize") continue;
        for (const auto& p : sent.parameters) {
            summary.keys.push_back(p.Key() + "(" + p.TypeName() + ")");
            summary.values[p.Key()] = p.ValueText();
        }
    }
    return summary;
}

// The position of a "key(Type)" entry. A missing one is recorded as a failure, but the test goes
// on with keys.size(), a position behind every real entry.
std::size_t At(const Summary& summary, const std::string& key) {
    const auto it = std::find(summary.keys.begin(), summary.keys.end(), key);
    EXPECT_NE(it, summary.keys.end()) << key;
    return static_cast<std::size_t>(it - summary.keys.begin());
}

}  // namespace

TEST_F(MediationStartupTest, TheStartUpSendsOneSummaryWithEachStepsTimeAndTheNetworksThatAnswered) {
    UseResources();
    EXPECT_EQ(Start(), 1);
    ASSERT_EQ(SentCount("lib_mediation_initialize"), 1);
    const auto summary = SummaryOf(*analysis_);
    // Core and consent run side by side; each keeps its own order, the
    // networks come after consent, the end closes the list.
    EXPECT_LT(At(summary, "do_not_sell(String)"), At(summary, "init_core_time(Int64)"));
    EXPECT_LT(At(summary, "init_ump_time(Int64)"), At(summary, "init_ump_canRequestAds(String)"));
    EXPECT_LT(At(summary, "init_ump_canRequestAds(String)"), At(summary, "init_success_50027(String)"));
    // The result and the time of a network are neighbours, with nothing from another step between
    // them.
    EXPECT_EQ(At(summary, "init_success_50027(String)") + 1, At(summary, "init_time_50027(Int64)"));
    // Guards the end() - 3 below, which would be undefined on a shorter list.
    ASSERT_GE(summary.keys.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(summary.keys.end() - 3, summary.keys.end()),
              (std::vector<std::string>{"init_third_ads_sdk_time(Int64)", "total_time(Int64)", "success(String)"}));
    // Two entries from the core, two from consent, two for AppLovin and the closing three make
    // nine.
    EXPECT_EQ(summary.keys.size(), 9u) << "AdMob needs no answer, so it has no pair";
    EXPECT_EQ(summary.values.at("success"), "true");
    EXPECT_EQ(summary.values.at("init_success_50027"), "true");
    EXPECT_EQ(summary.values.at("init_ump_canRequestAds"), "true");
    EXPECT_EQ(summary.values.at("do_not_sell"), "-1_1");
}

TEST_F(MediationStartupTest, ANetworkThatNeverAnswersLeavesItsPairOutOfTheSummary) {
    UseResources({{"vesmer_mediation_config", AppLovinOnlySettings()}});
    AdPluginScenario scenario;
    scenario.Platforms["50027"].Result = AdPluginScenario::InitResult::Never;
    platform::android::AdPluginClasses::SetScenario(scenario);
    Start("Platform_Initialize 50027");
    EXPECT_EQ(SentCount("lib_mediation_initialize"), 0) << "still waiting";
    Settle(31, 1.0);
    ASSERT_EQ(SentCount("lib_mediation_initialize"), 1);
    const auto summary = SummaryOf(*analysis_);
    // A network that timed out has no entry at all, not one that says "false"; only the overall
    // success shows the failure.
    EXPECT_EQ(summary.values.count("init_success_50027"), 0u);
    EXPECT_EQ(summary.values.count("init_time_50027"), 0u);
    EXPECT_EQ(summary.values.at("success"), "false");
}
