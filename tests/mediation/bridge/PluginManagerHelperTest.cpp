/*
 * Checks what the mediation writes to the Android plug-in as extra parameters, what it reads back,
 * and how the user pseudo id is found. The writes are observed through AndroidBridge's call
 * record, which Writes reduces to group, key and text. Placement lists come from one shared
 * response made by Controllers. The pseudo id test drives frames and the installation service in
 * turn, because the id is asked for in the background and stored when it arrives.
 */
#include <regex>
#include <tuple>

#include "mediation/MediationFixture.h"
#include "core/corvelle/FirebaseUtil.h"
#include "mediation/bridge/platforms/ApplovinPlatformClient.h"
#include "mediation/bridge/plugin/AppInfo.h"
#include "mediation/bridge/plugin/PluginManagerHelper.h"
#include "mediation/engine/config/Response.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/remoteconfig/URemoteConfig.h"
#include "platform/sdk/InstallationsService.h"

using Tarnwick::Plugins2::Core::AppInfo;
using Tarnwick::Plugins2::Core::PluginManagerHelper;
using platform::android::AdPluginClasses;
using platform::android::AndroidBridge;
using Write = std::tuple<std::string, std::string, std::string>;

namespace {

class PluginManagerHelperTest : public qmtest::MediationTest {
protected:
    // The Firebase and installation services are reset through static calls, so their state would
    // otherwise carry over from one test to the next.
    void SetUp() override {
        MediationTest::SetUp();
        Corvelle::Core::FirebaseUtil::Reset();
        platform::sdk::InstallationsService::Reset();
    }
    // Undoes SetUp in reverse order, with the services reset before the base fixture is taken
    // down.
    void TearDown() override {
        platform::sdk::InstallationsService::Reset();
        Corvelle::Core::FirebaseUtil::Reset();
        MediationTest::TearDown();
    }

    // The extra parameters the mediation wrote since the last clear.
    static std::vector<Write> Writes() {
        // Other plug-in calls are skipped. The three arguments must be strings, since std::get
        // throws std::bad_variant_access for another type.
        std::vector<Write> writes;
        for (const auto& call : AndroidBridge::Calls()) {
            if (call.member != "Plugin_SetExtraParameter") continue;
            writes.emplace_back(std::get<std::string>(call.args[0]), std::get<std::string>(call.args[1]),
                                std::get<std::string>(call.args[2]));
        }
        return writes;
    }

    // Style 1 is interstitial and style 3 is reward. The AdMob unit g1 has to stay out of the
    // AppLovin lists, and m1, which appears under p1 and p2, has to appear once.
    static std::vector<Tarnwick::Core::MediationController> Controllers() {
        // Two interstitial placements share the AppLovin unit "m1".
        return Tarnwick::Core::Response::Parse(R"({"data":{"controller":[
            {"app_placement_id":"p1","ad_style":"1","ad":[{"platform_id":50027,"placement_id":"m1"},
                                                          {"platform_id":50002,"placement_id":"g1"}]},
            {"app_placement_id":"p2","ad_style":"1","ad":[{"platform_id":50027,"placement_id":"m1"},
                                                          {"platform_id":50027,"placement_id":"m2"}]},
            {"app_placement_id":"p3","ad_style":"3","ad":[{"platform_id":50027,"placement_id":"m3"}]}
        ]}})")
            ->data->Controllers();
    }
};

TEST_F(PluginManagerHelperTest, EachWriteGoesUnderItsGroupAndKeyInThePluginsTextForm) {
    using platform::sdk::ConsentStatus;
    // The app id is present but both unit lists are empty, which must be enough to write nothing.
    Tarnwick::Core::TradPlus emptyUnits{"tp-app", {{"1", {}}, {"3", {}}}};
    // Style 3 is written under the format number 2 while style 1 stays 1, so t2 and t3 come out
    // under "2".
    Tarnwick::Core::TradPlus tradPlus{"tp-app", {{"1", {"t1"}}, {"3", {"t2", "t3"}}}};
    // The rows hold lambdas so that each write runs after the restart and the clearing below. An
    // empty expected list says that nothing may be written at all. Margins of 10 and 20 for a 320
    // by 50 banner come out as 0,10,0,20 under the key 320_50, and booleans as True or False.
    const struct {
        const char* name;
        std::function<void()> write;
        std::vector<Write> expected;
    } cases[] = {
        {"margins", [] { PluginManagerHelper::SetVerticalMargins(Tarnwick::Core::AdSize(320, 50), 10, 20); },
         {{"banner_margins", "320_50", "0,10,0,20"}}},
        {"consent obtained", [] { PluginManagerHelper::SetUmpConsentStatus(ConsentStatus::Obtained); }, {}},
        {"consent not required", [] { PluginManagerHelper::SetUmpConsentStatus(ConsentStatus::NotRequired); },
         {{"configuration", "key_ump_consent_status", "1"}}},
        {"privacy", [] { PluginManagerHelper::SetPrivacyRefused(true); },
         {{"configuration", "key_privacy_refused", "True"}}},
        {"sample", [] { PluginManagerHelper::SetSampleSettings("load", false); },
         {{"configuration", "key_sample_load", "False"}}},
        {"applovin ids", [this] { PluginManagerHelper::SetApplovinPlacementIds(Controllers()); },
         {{"configuration", "key_placement_ids_50027", R"({"0":[],"1":["m1","m2"],"2":["m3"]})"}}},
        {"tradplus without ids", [&] { PluginManagerHelper::SetTradPlusConfig(emptyUnits); }, {}},
        {"tradplus without app", [] { PluginManagerHelper::SetTradPlusConfig(Tarnwick::Core::TradPlus{" ", {{"1", {"t1"}}}}); },
         {}},
        {"tradplus", [&] { PluginManagerHelper::SetTradPlusConfig(tradPlus); },
         {{"configuration", "key_tradplus_config", R"({"tp-app":{"1":["t1"],"2":["t2","t3"]}})"}}},
        {"adx mock", [] { PluginManagerHelper::SetMaxAdxMockInfo(std::vector<Tarnwick::Core::MaxAdxMockInfo>{{"x", 0.5, 2, true}}); },
         {{"configuration", "key_max_adx_mock_config", R"([{"id":"x","value":0.5,"retry_times":2,"bidding_fail":true}])"}}},
        {"tpx unknown", [] { PluginManagerHelper::SetTpxStrategy(); }, {}},
        {"tpx off",
         [] {
             // A stored false writes nothing, the same as having no stored value in the row
             // before.
             engine::PlayerPrefs::SetString(Tarnwick::Core::URemoteConfig::KeyTpxEnabled, "false");
             PluginManagerHelper::SetTpxStrategy();
         },
         {}},
        {"tpx on",
         [] {
             // The stored text is read without regard to case, and the plug-in gets the form True
             // whatever the spelling in the preferences.
             engine::PlayerPrefs::SetString(Tarnwick::Core::URemoteConfig::KeyTpxEnabled, "TRUE");
             PluginManagerHelper::SetTpxStrategy();
         },
         {{"configuration", "key_tpx_enabled", "True"}}},
    };
    for (const auto& c : cases) {
        // The order matters: the restart and the deleted key give each row a start without a
        // stored tpx value, and the calls are cleared last so that none made by the restart are
        // counted.
        Restart();
        engine::PlayerPrefs::DeleteKey(Tarnwick::Core::URemoteConfig::KeyTpxEnabled);
        AndroidBridge::ClearCalls();
        c.write();
        EXPECT_EQ(Writes(), c.expected) << c.name;
    }
    // The margins of the first row can still be read after the restarts of the later rows. A size
    // that was not written gives zeros.
    EXPECT_EQ(PluginManagerHelper::GetVerticalMargins(Tarnwick::Core::AdSize(320, 50)), std::make_pair(10, 20));
    EXPECT_EQ(PluginManagerHelper::GetVerticalMargins(Tarnwick::Core::AdSize(728, 90)), std::make_pair(0, 0));
}

TEST_F(PluginManagerHelperTest, ReadsComeBackFromThePlugin) {
    EXPECT_FALSE(PluginManagerHelper::AdaptiveBanner());
    PluginManagerHelper::SetAdaptiveBanner(true);
    EXPECT_TRUE(PluginManagerHelper::AdaptiveBanner());
    EXPECT_GT(PluginManagerHelper::GetAdaptiveBannerHeightInPx(), 0);
    EXPECT_EQ(PluginManagerHelper::GetAppResumedTime(), 1714564800);  // the fixed clock's start, in seconds
    // Overwrites the time with text that is no number; the read must give 0 instead of throwing.
    PluginManagerHelper::PluginManager().SetExtraParameter("configuration", "app_resumed_time", "soon");
    EXPECT_EQ(PluginManagerHelper::GetAppResumedTime(), 0);
}

TEST_F(PluginManagerHelperTest, InTestModeEachFormatGainsTheNetworksTestUnits) {
    // Set ahead of the first Instance() call in this test, because the identifier decides the
    // mode.
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
    ASSERT_TRUE(Tarnwick::Core::Mediation::Instance().TestMode());
    const auto ids = PluginManagerHelper::GetAllPlacementIdsBy(
        Controllers(), Tarnwick::Api::Platform::Applovin,
        {Tarnwick::Api::AdFormat::Banner, Tarnwick::Api::AdFormat::Interstitial});
    ASSERT_EQ(ids.size(), 2u);
    Tarnwick::Extension::ApplovinPlatformClient applovin;
    const auto test = [&](Tarnwick::Api::AdFormat format, const std::string& unit) {
        return applovin.GetTestUnitId(format, unit);
    };
    using Tarnwick::Api::AdFormat;
    // No banner unit is configured, so the list holds just the test unit made for an empty name.
    // The keys 0 and 1 are the numbers of the two formats asked for.
    EXPECT_EQ(ids.at(0), (std::vector<std::string>{test(AdFormat::Banner, "")}));
    // The configured units come first without the repeated m1, then one test unit for each of
    // them, then the one for an empty name: two, two and one make five.
    EXPECT_EQ(ids.at(1), (std::vector<std::string>{"m1", "m2", test(AdFormat::Interstitial, "m1"),
                                                   test(AdFormat::Interstitial, "m2"), test(AdFormat::Interstitial, "")}));
    // Called for the line it logs. The check below stops after m3 because generated test units
    // follow it in the list.
    PluginManagerHelper::GetAllPlacementIdsJsonBy(Controllers(), Tarnwick::Api::Platform::Applovin,
                                                  {AdFormat::Reward});
    EXPECT_TRUE(LogHas("初始化 Applovin 平台信息: {\"2\":[\"m3\""));
}

TEST_F(PluginManagerHelperTest, TheUserPseudoIdIsTheStoredOneOrTheInstallationIdAskedForUntilFound) {
    using platform::sdk::InstallationsService;
    // With a stored id the answer is immediate and needs no frames.
    Tarnwick::Core::AdPrefs::SetUserPseudoId("stored-pseudo-id");
    EXPECT_EQ(AppInfo::GetUserPseudoId(), "stored-pseudo-id");

    // The stored id is emptied and the fault is set before the first request, so the id can come
    // just from the installation service, which will fail.
    Restart();
    Tarnwick::Core::AdPrefs::SetUserPseudoId("");
    InstallationsService::SetIdOutcome(platform::sdk::TokenOutcome::Fault);
    EXPECT_EQ(AppInfo::GetUserPseudoId(), "");
    // Frames and waits alternate because the request passes between the frame loop and the
    // service; the repeats give each handover time to finish.
    for (int i = 0; i < 4; ++i) {
        Frames(2);
        InstallationsService::WaitIdle();
    }
    Frames(2);
    // A failed request must leave the stored id empty, or the next call would take it for a found
    // one.
    EXPECT_EQ(Tarnwick::Core::AdPrefs::UserPseudoId(), "");
    InstallationsService::SetIdOutcome(platform::sdk::TokenOutcome::Token);
    // This call returns an empty id but starts the new request, whose result the next frames bring
    // in.
    EXPECT_EQ(AppInfo::GetUserPseudoId(), "");  // failed, so it asks again
    for (int i = 0; i < 4; ++i) {
        Frames(2);
        InstallationsService::WaitIdle();
    }
    Frames(2);
    // The id found is the one the installation service keeps, and it has been stored as well, so
    // later calls can take the stored path.
    const auto id = AppInfo::GetUserPseudoId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id, InstallationsService::KeptId());
    EXPECT_EQ(Tarnwick::Core::AdPrefs::UserPseudoId(), id);
    // Facts of the device come from the plug-in.
    EXPECT_EQ(AppInfo::GetDeviceBrand(), "Linux");
}

}  // namespace
