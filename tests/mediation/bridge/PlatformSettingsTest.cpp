/*
 * Checks how the mediation settings JSON is read and filtered, which test ids the ad network
 * clients hand out, and how a client reports the end of its initialization. The settings tests
 * pass literal JSON or the shipped resource to MediationSettings::Retrieve and then query the
 * result by target and platform. The id tests call the client classes directly. The last test
 * scripts the plug-in's answers before Initialize and waits for the plug-in to go idle before it
 * reads what the callbacks collected.
 */
#include <regex>

#include "mediation/MediationFixture.h"
#include "engine/core/File.h"
#include "mediation/api/PlatformExtension.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/bridge/platforms/ApplovinPlatformClient.h"
#include "mediation/bridge/platforms/FaceBookPlatformClient.h"
#include "mediation/bridge/platforms/GooglePlatformClient.h"
#include "mediation/bridge/platforms/MediationSettings.h"
#include "mediation/bridge/protocol/InitializedCallback.h"
#include "mediation/engine/core/Mediation.h"

using namespace Tarnwick::Extension;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
using Tarnwick::Plugins2::Protocol::Target;

namespace {

class PlatformSettingsTest : public qmtest::MediationTest {
protected:
};

// Turns an expected exception into text that can be compared. A call that throws nothing gives "no
// error", so it fails as a mismatch instead of passing unseen; a thrown object not derived from
// std::exception goes through to the caller.
std::string MessageOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        // Returning std::string copies the message before the exception object is destroyed.
        return e.what();
    }
    return "no error";
}

TEST_F(PlatformSettingsTest, AMissingOrBlankResourceGivesItsMessageOrTheDefaults) {
    // With true as the second argument a missing or blank resource throws; with false a missing
    // one gives the defaults. The JSON literal null counts as present, so it gives the defaults
    // even with true.
    EXPECT_EQ(MessageOf([] { MediationSettings::Retrieve(std::nullopt, true); }), MediationSettings::MissingMessage);
    EXPECT_EQ(MessageOf([] { MediationSettings::Retrieve(" \n\t", true); }), MediationSettings::EmptyMessage);
    EXPECT_EQ(MediationSettings::Retrieve(std::nullopt, false), MediationSettings{});
    EXPECT_EQ(MediationSettings::Retrieve("null", true), MediationSettings{});
    EXPECT_EQ(MediationSettings{}.userTrackingUsageDescriptions.size(), 8u);
    // Default settings hold no app id, and asking for one throws instead of returning an empty
    // string.
    EXPECT_EQ(MessageOf([] { MediationSettings{}.TargetAppId(Target::Android); }),
              "请在Mediation设置面板配置 Android AppId");
}

TEST_F(PlatformSettingsTest, OnlyNetworksOfKnownIdsWithAVersionForTheTargetAreSupported) {
    // Three of the five rows must drop out for Android: id 0, id 50027 with an empty Android
    // version although it has an iOS one, and the unknown id 77777. That leaves 50002 and 50001,
    // in the order of the JSON and not sorted.
    const auto settings = MediationSettings::Retrieve(R"({"appId":"a-111~i-222","platforms":[
        {"platformId":0,"androidVersionName":"1.0"},
        {"platformId":50027,"androidVersionName":"","iosVersionName":"12.0"},
        {"platformId":77777,"androidVersionName":"1.0"},
        {"platformId":50002,"androidVersionName":"23.0","metaKeys":{"android":"admob-android","iOS":"admob-ios"}},
        {"platformId":50001,"androidVersionName":"6.1"}]})",
                                                      true);
    std::vector<int> supported;
    for (const auto& info : settings.SupportedRuntimePlatforms()) supported.push_back(info.platformId);
    EXPECT_EQ(supported, (std::vector<int>{50002, 50001}));
    // The appId text joins the Android and iOS ids with a tilde, and the a- or i- prefix tells
    // them apart and is stripped. Without an argument the current target is used, which is Android
    // here.
    EXPECT_EQ(settings.TargetAppId(), "111");
    EXPECT_EQ(settings.TargetAppId(Target::IOS), "222");
    EXPECT_EQ(settings.SearchPlatform(Platform::Admob).GetAppKey(), "admob-android");
    // A platform that is not in the list gives an entry with id 0, not an exception.
    EXPECT_EQ(settings.SearchPlatform(Platform::Aps).platformId, 0);

    // In test mode AdMob starts with Google's sample app instead.
    Restart();
    // The settings object was parsed before the restart and is reused, so the sample key can
    // appear here just because GetAppKey looks at the mode when it is called.
    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
    EXPECT_EQ(settings.SearchPlatform(Platform::Admob).GetAppKey(), GooglePlatformClient::Settings().Android);
    // Facebook's row has no metaKeys, and test mode puts no sample key in their place.
    EXPECT_EQ(settings.SearchPlatform(Platform::Facebook).GetAppKey(), "");
}

TEST_F(PlatformSettingsTest, TheShippedSettingsReadAndNameAdMobAndAppLovin) {
    // Reads the resource from the source tree, so an edit that breaks the shipped file fails this
    // test.
    const auto text = engine::File::ReadAllText(std::string(QM_SOURCE_DIR) + "/assets/Resources/vesmer_mediation_config.json");
    const auto settings = MediationSettings::Retrieve(text, true);
    EXPECT_FALSE(settings.TargetAppId().empty());
    std::vector<int> supported;
    for (const auto& info : settings.SupportedRuntimePlatforms()) supported.push_back(info.platformId);
    // Looks for the two ids instead of comparing the whole list, so other networks may be added to
    // the file without a change here.
    EXPECT_NE(std::find(supported.begin(), supported.end(), 50002), supported.end());
    EXPECT_NE(std::find(supported.begin(), supported.end(), 50027), supported.end());
    EXPECT_EQ(settings.userTrackingUsageDescriptions, UserTrackingUsageDescription::Defaults());
}

TEST_F(PlatformSettingsTest, EachNetworksTestIds) {
    ApplovinPlatformClient applovin;
    const auto banner = applovin.GetTestUnitId(AdFormat::Banner, "u1");
    EXPECT_TRUE(std::regex_match(banner, std::regex("[0-9a-f]{16}"))) << banner;
    // A new client gives the same id for the same format and unit, so the id does not depend on
    // the instance. The next check shows that the format does change it.
    EXPECT_EQ(ApplovinPlatformClient().GetTestUnitId(AdFormat::Banner, "u1"), banner);
    EXPECT_NE(applovin.GetTestUnitId(AdFormat::Reward, "u1"), banner);

    GooglePlatformClient google;
    // Google's test units depend on the format alone; the unit passed in, x, does not show in the
    // result.
    EXPECT_EQ(google.GetTestUnitId(AdFormat::Banner, "x"), "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(google.GetTestUnitId(AdFormat::Interstitial, "x"), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(google.GetTestUnitId(AdFormat::Reward, "x"), "ca-app-pub-3940256099942544/5224354917");
    EXPECT_THROW(google.GetTestUnitId(AdFormat::UnKnown, "x"), std::out_of_range);
    EXPECT_EQ(google.GetTestAppId(), GooglePlatformClient::Settings().Android);

    FaceBookPlatformClient facebook;
    // Facebook keeps the real unit and puts a format-specific prefix and # in front of it.
    EXPECT_EQ(facebook.GetTestUnitId(AdFormat::Interstitial, "f"), "IMG_16_9_APP_INSTALL#f");
    EXPECT_EQ(facebook.GetTestUnitId(AdFormat::Reward, "f"), "VID_HD_9_16_39S_APP_INSTALL#f");
    EXPECT_THROW(facebook.GetTestUnitId(AdFormat::UnKnown, "f"), std::out_of_range);

    // This client returns the unit unchanged and has no test app id to offer.
    AdxPlatformClient adx;
    EXPECT_EQ(adx.GetTestUnitId(AdFormat::Banner, "a"), "a");
    EXPECT_EQ(adx.GetTestAppId(), std::nullopt);
}

TEST_F(PlatformSettingsTest, ANetworkStartsThroughThePluginAndReportsItsEnd) {
    // Just 50027 is scripted to fail; 50002 keeps the scenario's default outcome, which is
    // success. The scenario must be set before Initialize, which asks the plug-in.
    platform::android::AdPluginScenario scenario;
    scenario.Platforms["50027"].Result = platform::android::AdPluginScenario::InitResult::Failure;
    platform::android::AdPluginClasses::SetScenario(scenario);
    Tarnwick::Core::Debugger::MediationDebugger::SetForceShowLog(true);
    std::vector<std::pair<int, bool>> ends;
    for (int id : {50002, 50027}) {
        PlatformInfo info;
        info.platformId = id;
        auto callback = std::make_shared<Tarnwick::Plugins2::Protocol::InitializedCallback>();
        // The id is captured by value because the loop variable is gone when a late callback runs,
        // while ends is shared by reference and outlives the wait below.
        callback->AddInitializeEvent([&ends, id](bool success) { ends.emplace_back(id, success); });
        Tarnwick::Api::PlatformExtension::GetPlatformClient(static_cast<Platform>(id))->Initialize(info, callback);
    }
    // The callbacks write to ends, so it is read after the plug-in has finished its work. Sorting
    // then makes the comparison independent of which network ended first.
    platform::android::AdPluginClasses::WaitIdle();
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{50002, true}, {50027, false}}));
    EXPECT_TRUE(LogHas("Admob平台初始化 => 开始"));
    EXPECT_TRUE(LogHas("Admob平台初始化 => 结束, success=True"));
    EXPECT_TRUE(LogHas("Applovin平台初始化 => 结束, success=False"));
}

}  // namespace
