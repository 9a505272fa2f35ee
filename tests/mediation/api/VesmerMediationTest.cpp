#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mediation/api/InterstitialLoader.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/MediationFixture.h"

using namespace Tarnwick::Api;

namespace {

class VesmerMediationTest : public qmtest::MediationTest {
protected:
    static void Scenario(bool initialized, bool ready) {
        VesmerMediation::Scenario s;
        s.Initialized = initialized;
        s.AdReady = ready;
        VesmerMediation::Instance().SetScenario(s);
    }
};

TEST_F(VesmerMediationTest, TheStartEndsOnceOnALaterFrame) {
    int done = 0;
    VesmerMediation::InitializeAsync([&] { ++done; });
    VesmerMediation::InitializeAsync([&] { done += 10; });  // ignored
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(VesmerMediation::Instance().IsInitialized());
    Frames(3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(VesmerMediation::Instance().IsInitialized());
    EXPECT_EQ(VesmerMediation::Instance().CallsOf("mediation", "InitializeAsync").size(), 2u);
}

TEST_F(VesmerMediationTest, TheStartMakesTheCoreAndResetForgetsEveryStatic) {
    using Tarnwick::Core::Mediation;
    using Tarnwick::Core::Debugger::MediationDebugger;
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
    engine::AppInfo::SetStartupArguments({"-launchUrl", "debug-bridge://open?log=1"});
    VesmerMediation::SetDebugMode(false);
    ASSERT_TRUE(Mediation::Current());
    EXPECT_FALSE(Mediation::Current()->DebugMode());
    EXPECT_EQ(Mediation::CacheFilePath(), dataDir_.Str() + "/_cache_m");
    EXPECT_EQ(Mediation::PhoneMonitorConfigFilePath(), dataDir_.Str() + "/_monitor_config_m.json");
    VesmerMediation::InitializeAsync({});
    EXPECT_TRUE(VesmerMediation::TestMode());
    EXPECT_TRUE(MediationDebugger::ForceShowLog());  // the launch hook ran
    VesmerMediation::Instance().Reset();
    EXPECT_EQ(Mediation::Current(), nullptr);
    EXPECT_FALSE(MediationDebugger::ForceShowLog());
}

TEST_F(VesmerMediationTest, AnInterstitialTriggerAsksThePreProcessingAndWaitsForItsTask) {
    struct Case {
        bool initialized, ready;
        std::vector<std::string> seen;
    };
    for (const Case& c : {Case{false, true, {"pre:0", "Failure"}}, Case{true, false, {"pre:0", "Failure"}},
                          Case{true, true, {"pre:1", "Success"}}}) {
        VesmerMediation::Instance().Reset();
        Scenario(c.initialized, c.ready);
        VesmerMediation::InitializeAsync({});
        Frames(2);
        InterstitialLoader loader("27748", true);
        loader.LocalExtraParams.ActivityName("classic_normal").ActivityId(0).LevelId(12).RankId(3);
        std::vector<std::string> seen;
        auto task = std::make_shared<ZTSyncContextAwaiter>();
        loader.Trigger(
            "classic_game_win",
            [&](InterstitialLoader::TriggerResult r) { seen.push_back(r == InterstitialLoader::TriggerResult::Success ? "Success" : "Failure"); },
            [&](bool ready) {
                seen.push_back(ready ? "pre:1" : "pre:0");
                return task;
            },
            {});
        EXPECT_TRUE(seen.empty()) << "nothing at once";
        Frames(10);
        if (c.ready && c.initialized) {
            EXPECT_EQ(seen.size(), 1u) << "the show waits for the game's task";
            task->NotifyCompletion();
            Frames(3);
        }
        EXPECT_EQ(seen, c.seen);
        auto calls = VesmerMediation::Instance().CallsOf("interstitial", "Trigger");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Scene, "classic_game_win");
        EXPECT_EQ(calls[0].ExtraParams, LocalExtraParams().ActivityName("classic_normal").ActivityId(0).LevelId(12).RankId(3));
    }
}

}  // namespace
