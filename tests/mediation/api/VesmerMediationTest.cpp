/*
 * Drives the public mediation facade from start-up to reset and checks what reaches the game's
 * callbacks and event handlers. VesmerMediation::Instance() is shared state, so tests that depend
 * on its start-up or recorded calls call Reset() first and set the app identifier or ad scenario
 * before using it. Start-up and shows finish on later frames, which the tests step through with
 * Settle and SettleUntil. The event tests instead call the facade's notification methods directly
 * and copy each AdInfo for checking afterwards.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "mediation/api/InterstitialLoader.h"
#include "mediation/api/PlatformExtension.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/MediationAdStub.h"
#include "engine/tasks/BackgroundWork.h"
#include "mediation/MediationFixture.h"
#include "support/StandInAds.h"

using namespace Tarnwick::Api;

namespace {

// A filled ad as the loaders hand it over: an interstitial or banner of the
// game's level-win scene, called by the player.
std::shared_ptr<qmtest::MediationAdStub> FilledAd(AdFormat format, Platform platform, bool duplicate = false) {
    Tarnwick::Core::PlatformMedium medium;
    medium.platform_id = static_cast<int>(platform);
    medium.placement_id = "unit-1";
    auto unit = std::make_shared<Tarnwick::Core::Api::AdParameter>(nullptr, "unit-1", medium);
    auto request = std::make_shared<Tarnwick::Core::Api::RequestParameter>(format, "level_win", "27748");
    request->SetCallByUser(true);
    // The price 2.5 comes back from the loaded notification as 2500, a factor of 1000.
    return std::make_shared<qmtest::MediationAdStub>(request, unit, 2.5, duplicate);
}

class VesmerMediationTest : public qmtest::MediationTest {};

TEST_F(VesmerMediationTest, TheStartMakesTheCoreAndResetForgetsEveryStatic) {
    using Tarnwick::Core::Mediation;
    using Tarnwick::Core::Debugger::MediationDebugger;
    UseResources();
    // The identifier decides the test mode: with ".inner" TestMode() is true below, and the
    // revenue test drops the suffix to get the ordinary behaviour.
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
    // Must be in place before InitializeAsync, whose launch hook turns log=1 into ForceShowLog().
    engine::AppInfo::SetStartupArguments({"-launchUrl", "debug-bridge://open?log=1"});
    VesmerMediation::SetDebugMode(false);
    // The core has to exist before InitializeAsync is called. ASSERT ends the test here because
    // the next line dereferences the pointer.
    ASSERT_TRUE(Mediation::Current());
    EXPECT_FALSE(Mediation::Current()->DebugMode());
    EXPECT_EQ(Mediation::CacheFilePath(), dataDir_.Str() + "/_cache_m");
    EXPECT_EQ(Mediation::PhoneMonitorConfigFilePath(), dataDir_.Str() + "/_monitor_config_m.json");
    // A counter rather than a flag, so that a callback fired twice would fail the check for
    // exactly 1.
    int done = 0;
    VesmerMediation::InitializeAsync([&] { ++done; });
    EXPECT_TRUE(VesmerMediation::TestMode());
    EXPECT_TRUE(MediationDebugger::ForceShowLog());  // the launch hook ran
    EXPECT_EQ(done, 0) << "the start-up ends on a later frame";
    SettleUntil([&] { return done > 0; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(VesmerMediation::Instance().IsInitialized());
    // Reset drops the core, so Current() becomes null, yet Instance() can still be called and
    // answers that it is not initialized.
    VesmerMediation::Instance().Reset();
    EXPECT_EQ(Mediation::Current(), nullptr);
    EXPECT_FALSE(MediationDebugger::ForceShowLog());
    EXPECT_FALSE(VesmerMediation::Instance().IsInitialized());
}

TEST_F(VesmerMediationTest, AnInterstitialTriggerAsksThePreProcessingAndWaitsForItsTask) {
    // seen is the expected sequence of callbacks: the pre-processing answer first, then the
    // result.
    struct Case {
        bool initialized, ready;
        std::vector<std::string> seen;
    };
    // Success needs both conditions. The first case has an ad but no start-up, the second a
    // start-up but no ad.
    for (const Case& c : {Case{false, true, {"pre:0", "Failure"}}, Case{true, false, {"pre:0", "Failure"}},
                          Case{true, true, {"pre:1", "Success"}}}) {
        // Background work of the previous round is finished before the reset, so that it does not
        // run on into the new round.
        engine::SettleBackgroundWork();
        VesmerMediation::Instance().Reset();
        UseResources();
        qmtest::StandInAds ads;
        ads.AdReady = c.ready;
        // Installed ahead of InitializeAsync and Load, so that the load already meets this case's
        // ready or missing ad.
        platform::android::AdPluginClasses::SetScenario(ads.Scenario());
        InterstitialLoader loader("27748", true);
        if (c.initialized) {
            VesmerMediation::InitializeAsync({});
            SettleUntil([] { return VesmerMediation::Instance().IsInitialized(); });
            ASSERT_TRUE(VesmerMediation::Instance().IsInitialized());
            loader.Load("InterstitialAdInitLoad");
            ASSERT_TRUE(ads.Apply([&] { Settle(1); }, {AdFormat::Interstitial}));
        }
        loader.LocalExtraParams.ActivityName("classic_normal").ActivityId(0).LevelId(12).RankId(3);
        // Both callbacks write into one list, which makes their order part of the check. They hold
        // it by reference, so it must outlive the trigger.
        std::vector<std::string> seen;
        auto task = std::make_shared<ZTSyncContextAwaiter>();
        loader.Trigger(
            "classic_game_win",
            [&](InterstitialLoader::TriggerResult r) { seen.push_back(r == InterstitialLoader::TriggerResult::Success ? "Success" : "Failure"); },
            [&](bool ready) {
                seen.push_back(ready ? "pre:1" : "pre:0");
                // As the game does: its loading window only before an ad.
                return ready ? task : nullptr;
            },
            {});
        // A refused trigger and an empty cache answer at once; a taken ad
        // asks the game first.
        EXPECT_EQ(seen.front(), c.seen.front()) << "the game is asked at once";
        // For a taken ad, ten frames without a result show that the unfinished task holds back the
        // show. For a refused one they give a stray extra callback time to appear before the final
        // comparison.
        Settle(10);
        if (c.ready && c.initialized) {
            EXPECT_EQ(seen.size(), 1u) << "the show waits for the game's task";
            // Completing the task by hand releases the show, and "Success" becomes the second
            // entry.
            task->NotifyCompletion();
            SettleUntil([&] { return seen.size() == 2; });
        }
        EXPECT_EQ(seen, c.seen);
        // The call is recorded even when the trigger is refused, so one entry is expected in each
        // of the three cases.
        auto calls = VesmerMediation::Instance().CallsOf("interstitial", "Trigger");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Scene, "classic_game_win");
        EXPECT_EQ(calls[0].ExtraParams, LocalExtraParams().ActivityName("classic_normal").ActivityId(0).LevelId(12).RankId(3));
    }
}

TEST_F(VesmerMediationTest, TestModeRaisesTheReportedRevenueInACopyOnly) {
    for (const bool testMode : {true, false}) {
        VesmerMediation::Instance().Reset();
        engine::AppInfo::SetIdentifier(testMode ? "com.quillmarsh.wordsearch.inner" : "com.quillmarsh.wordsearch");
        std::vector<AdInfo> seen;
        // The handler copies the AdInfo, so the checks can read it after the event has returned.
        // It also refers to this round's local vector and has to be removed before that goes out
        // of scope.
        auto handle = VesmerMediation::Instance().OnAdRevenuePaidEvent().Add([&](const AdInfo* info) { seen.push_back(*info); });
        AdValue value{0, "USD"};
        // The network id arrives as the text "50002" and is reported as the number 50002 in
        // NetworkId.
        PaidExtraParams extra{"level_win", "50002", "AdMob", "ca-unit"};
        VesmerMediation::Instance().AdPaidEvent("unit-1", AdFormat::Reward, Platform::Applovin, value, extra);
        VesmerMediation::Instance().OnAdRevenuePaidEvent().Remove(handle);
        EXPECT_EQ(value.Value, 0) << "the caller's value stays";
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].AdValue.Value, testMode ? 100000 : 0) << testMode;
        // Platform keeps the mediating platform, Applovin as 50027, while NetworkId names the
        // network from the extra parameters.
        EXPECT_EQ(seen[0].Platform, 50027);
        EXPECT_EQ(seen[0].NetworkId, 50002) << "the serving network of the mediation platform";
        EXPECT_EQ(seen[0].PlacementName, "level_win");
        EXPECT_EQ(seen[0].NetworkPlacement, "ca-unit");
    }
}

TEST_F(VesmerMediationTest, TheLoadedNotificationsLeaveOutFacebookWinnersBannerWinsAndDuplicates) {
    auto& face = VesmerMediation::Instance();
    std::vector<AdInfo> loaded, winners;
    auto a = face.OnAdLoadedEvent().Add([&](const AdInfo* info) { loaded.push_back(*info); });
    auto b = face.OnWinnerAdLoadedEvent().Add([&](const AdInfo* info) { winners.push_back(*info); });
    auto facebook = FilledAd(AdFormat::Interstitial, Platform::Facebook);
    auto banner = FilledAd(AdFormat::Banner, Platform::Admob);
    auto admob = FilledAd(AdFormat::Interstitial, Platform::Admob);
    auto duplicate = FilledAd(AdFormat::Interstitial, Platform::Admob, true);
    // The order fixes the indices used below: loaded[0] is Facebook, loaded[1] the banner and
    // loaded[2] the AdMob interstitial. The duplicate adds nothing to either list.
    for (const auto& ad : std::vector<Tarnwick::Core::MediationAdPtr>{facebook, banner, admob, duplicate}) {
        face.AdLoadedEvent(ad);
        face.WinnerAdLoadedEvent(ad);
    }
    // Removed before the first ASSERT, which returns from the test on failure and would leave
    // handlers pointing at dead vectors.
    face.OnAdLoadedEvent().Remove(a);
    face.OnWinnerAdLoadedEvent().Remove(b);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].AdValue.Value, 0) << "Facebook's price is not reported";
    EXPECT_EQ(loaded[2].AdValue.Value, 2500);
    EXPECT_EQ(loaded[2].AdValue.CurrencyCode, "USD");
    EXPECT_EQ(loaded[2].NetworkId, 50002);
    EXPECT_EQ(loaded[2].PlacementName, "level_win");
    // Of the four ads, the Facebook one, the banner and the duplicate are held back, which leaves
    // the AdMob interstitial.
    ASSERT_EQ(winners.size(), 1u);
    EXPECT_EQ(winners[0].Platform, 50002);
    EXPECT_EQ(winners[0].AdFormat, AdFormat::Interstitial);
}

TEST_F(VesmerMediationTest, ExtraParamsReportOnlyWhatIsSet) {
    Tarnwick::Core::AdPrefs::SetUserPseudoId("pseudo-0001");  // known: nothing is looked up
    const auto empty = nlohmann::json::parse(LocalExtraParams::Create().BuildDataForCustomData());
    EXPECT_EQ(empty.size(), 3u);
    for (const char* key : {"user_pseudo_id", "version", "lib_net_status"}) EXPECT_TRUE(empty.contains(key)) << key;
    EXPECT_EQ(empty["user_pseudo_id"], "pseudo-0001");
    EXPECT_TRUE(LocalExtraParams::Create().BuildDataForAnalytics().empty());

    // LevelId(0) counts as set and is reported as levelid=0, although 0 is also what an unset
    // number such as the copy's rank reads as.
    auto set = LocalExtraParams::Create().ActivityName("classic").LevelId(0).LevelStartConfig("cfg");
    const auto copy = set.Copy();
    set.RankId(4);
    EXPECT_EQ(copy.GetRankId(), 0) << "a copy does not follow";
    std::vector<std::string> keys;
    for (const auto& p : copy.BuildDataForAnalytics()) keys.push_back(p.Key() + "=" + p.ValueText());
    EXPECT_EQ(keys, (std::vector<std::string>{"activity_name=classic", "levelid=0", "level_start_config=cfg"}));
    const auto custom = nlohmann::json::parse(copy.BuildDataForCustomData());
    // nlohmann::json keeps object keys sorted, so this shows that no key sorts before
    // activity_name, not the order in which the text was written.
    EXPECT_EQ(custom.begin().key(), "activity_name");
    EXPECT_EQ(custom["levelid"], 0);
    // The level start configuration goes to analytics but is left out of the custom data.
    EXPECT_FALSE(custom.contains("level_start_config"));
}

TEST_F(VesmerMediationTest, PlatformTablesRefuseWhatTheyDoNotKnow) {
    // A try block instead of EXPECT_THROW, because the message with the platform number is checked
    // too.
    try {
        (void)PlatformExtension::CreatePlatformClient(static_cast<Platform>(7));
        FAIL() << "no client for platform 7";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Dot support for platform 7");
    }
    EXPECT_TRUE(PlatformExtension::IsInitSucceedRequired(Platform::Applovin));
    EXPECT_FALSE(PlatformExtension::IsInitSucceedRequired(Platform::Admob));
    // A named enumerator can still be absent from the table, and the lookup then throws instead of
    // answering false.
    EXPECT_THROW((void)PlatformExtension::IsInitSucceedRequired(Platform::CoreFramework), std::out_of_range);
}

}  // namespace
