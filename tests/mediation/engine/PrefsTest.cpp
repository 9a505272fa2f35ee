/*
 * Checks the stored preferences at two levels: the two IPrefs stores, one on the engine's
 * PlayerPrefs and one through the Android plug-in, and AdPrefs, which sits on top of whichever
 * store PrefsManager picked. Both stores show the same data here, so tests can plant raw values
 * with PlayerPrefs and read them through either. Restart stands for a new run and separates what
 * is persisted from what is only remembered.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/prefs/PrefsManager.h"
#include "platform/android/AndroidBridge.h"
#include "mediation/MediationFixture.h"

using namespace Tarnwick::Core;
using Tarnwick::Core::Debugger::AdMonitorMode;

namespace {

class PrefsTest : public qmtest::MediationTest {};

// Both roads keep the same rules: another type, or a long that is not a
// number, reads as the default; a bool is true only when stored as 1.
TEST_F(PrefsTest, BothStoresReadBadValuesAsTheirDefaults) {
    EnginePrefsImpl engineStore;
    AndroidPrefsImpl pluginStore;
    for (IPrefs* prefs : std::vector<IPrefs*>{&engineStore, &pluginStore}) {
        // Clears what the pass with the other store left behind.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt("flag", 2);
        // The stored 2 counts as false; the default of true applies only when the key is absent,
        // as the last check of the loop shows.
        EXPECT_FALSE(prefs->GetBool("flag", true));
        engine::PlayerPrefs::SetString("time", "soon");
        EXPECT_EQ(prefs->GetLong("time", -1), -1);
        engine::PlayerPrefs::SetInt("name", 7);
        EXPECT_EQ(prefs->GetString("name", "none"), "none");
        EXPECT_EQ(prefs->GetLong("missing", 42), 42);

        // Writes over the text "soon", so a bad value does not block a later good one.
        prefs->SetLong("time", 1714564800123);
        EXPECT_EQ(prefs->GetLong("time", -1), 1714564800123);
        prefs->SetBool("flag", true);
        EXPECT_TRUE(prefs->GetBool("flag", false));
        prefs->Remove("flag");
        EXPECT_FALSE(prefs->HasKey("flag"));
        EXPECT_TRUE(prefs->GetBool("flag", true));
    }
}

TEST_F(PrefsTest, AFreshInstallIsOnItsFirstOpenWithNoOpenTime) {
    EXPECT_TRUE(AdPrefs::IsFirstOpen());
    // -1 stands for "never set", here and for the level below.
    EXPECT_EQ(AdPrefs::GetFirstOpenTime(), -1);
    EXPECT_FALSE(AdPrefs::AdConfigStatisticalHasSend());
    EXPECT_EQ(AdPrefs::GetCsLevel("k"), -1);
    AdPrefs::SetNotFirstOpen();
    AdPrefs::SetFirstOpenTime(1714564800000);
    AdPrefs::SetAdConfigStatisticalSend();
    Restart();
    EXPECT_FALSE(AdPrefs::IsFirstOpen());
    EXPECT_EQ(AdPrefs::GetFirstOpenTime(), 1714564800000);
    EXPECT_TRUE(AdPrefs::AdConfigStatisticalHasSend());
}

TEST_F(PrefsTest, TheSampleThresholdStaysFixedWithinARun) {
    const float first = AdPrefs::GetSampleThreshold();
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f);
    engine::PlayerPrefs::SetFloat("lib_zt_sample_threshold", 0.75f);
    // The value is remembered after the first read, so the write above takes effect only after the
    // restart.
    EXPECT_EQ(AdPrefs::GetSampleThreshold(), first);
    Restart();
    EXPECT_EQ(AdPrefs::GetSampleThreshold(), 0.75f);
}

TEST_F(PrefsTest, OnlyATestPackageKeepsTheMonitorMode) {
    // A stored mode that this package must neither read nor overwrite: the getter says None and
    // the 2 is still there after the setter.
    engine::PlayerPrefs::SetInt("lib_m_debugger_ad_monitor", 2);
    EXPECT_EQ(AdPrefs::GetAdMonitorMode(), AdMonitorMode::None);
    AdPrefs::SetAdMonitorMode(AdMonitorMode::PrefabAd);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lib_m_debugger_ad_monitor"), 2);

    engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
    Restart();
    // The same stored 2 now reads as NormalAd, and PrefabAd is written as 1.
    EXPECT_EQ(AdPrefs::GetAdMonitorMode(), AdMonitorMode::NormalAd);
    AdPrefs::SetAdMonitorMode(AdMonitorMode::PrefabAd);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lib_m_debugger_ad_monitor"), 1);
}

TEST_F(PrefsTest, TheAndroidRoadCallsThePluginWithItsJavaTypes) {
    // Leaves out the calls made while the fixture was set up.
    platform::android::AndroidBridge::ClearCalls();
    AdPrefs::SetFirstOpenTime(5);
    (void)AdPrefs::IsFirstOpen();
    AdPrefs::UpdateCsLevel("k", 3);
    (void)AdPrefs::GetSampleThreshold();
    (void)AdPrefs::GetTcfPurposeStatus();
    std::vector<std::string> seen;
    for (const auto& call : platform::android::AndroidBridge::Calls()) {
        if (call.className == AndroidPrefsImpl::ClassName)
            seen.push_back(call.member + platform::android::Signature(call.args, ""));
    }
    // Five calls give six entries: with no threshold stored yet, GetSampleThreshold reads first
    // and then writes the one it has drawn.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "putLong(Ljava/lang/String;J)",
                        "getBoolean(Ljava/lang/String;Z)",
                        "putInt(Ljava/lang/String;I)",
                        "getFloat(Ljava/lang/String;F)",
                        "putFloat(Ljava/lang/String;F)",
                        "getString(Ljava/lang/String;Ljava/lang/String;)",
                    }));
}

TEST_F(PrefsTest, ElsewhereTheEnginesStoreIsUsed) {
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::IOS);
    // The store has already been picked for Android; the reset makes the manager choose again for
    // the new platform.
    PrefsManager::Reset();
    platform::android::AndroidBridge::ClearCalls();
    AdPrefs::SetFirstOpenTime(9);
    // The engine's store keeps a long as text.
    EXPECT_EQ(engine::PlayerPrefs::GetString("first_open_time"), "9");
    EXPECT_TRUE(platform::android::AndroidBridge::Calls().empty());
}

}  // namespace
