#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/android/adplugin/AdPluginScenario.h"

namespace platform::android {

// The mediation's own Android plug-in, as stand-ins:
//   "com.gamehost3d.ads.plugins.PrefsManager"  putString, getString, putInt,
//       getInt, putFloat, getFloat, putLong, getLong, putBoolean,
//       getBoolean, contains, remove: the plug-in's preferences, kept in the
//       engine's stored preferences (a long as its decimal text, a boolean
//       as the int 1 or 0), with the Java types the plug-in declares.
//   "com.gamehost3d.ads.plugins.AndroidBridge"  the plug-in's 17 static
//       calls (Plugin_*, Platform_*, Client_*), answered from a scenario
//       (AdPluginScenario) on the plug-in's own thread through the proxies
//       handed over: the message bridge, the start callbacks and each ad
//       client's callbacks. Its extra parameters are kept for the run,
//       seeded with the device's facts; the engine's pause and resume go to
//       the game as "zt://cmd/app_paused" and "zt://cmd/app_resumed" through
//       the message bridge (the pause before the engine's pause returns).
//       While a full-screen ad shows, a test-ad screen (TestAdScreen) covers
//       the game until the show ends or its close button ends it early.
//       Every call and callback, with its answer, is appended to
//       "ad_plugin/calls.jsonl" in the data folder.
// Install registers each class that no test registered first.
class AdPluginClasses {
public:
    static constexpr const char* PrefsManager = "com.gamehost3d.ads.plugins.PrefsManager";
    static constexpr const char* AdBridge = "com.gamehost3d.ads.plugins.AndroidBridge";
    // The Java interfaces of the proxies the plug-in calls back.
    static constexpr const char* MessageBridge = "com.gamehost3d.ads.plugins.bridge.IMessageBridge";
    static constexpr const char* InitializedCallback = "com.gamehost3d.ads.plugins.InitializedCallback";
    static constexpr const char* BannerCallback = "com.gamehost3d.ads.plugins.transform.GamehostBannerCallback2";
    static constexpr const char* InterstitialCallback =
        "com.gamehost3d.ads.plugins.transform.GamehostInterstitialCallback2";
    static constexpr const char* RewardCallback = "com.gamehost3d.ads.plugins.transform.GamehostRewardCallback2";

    // Also follows the player's frames, pause and quit, and reads the data
    // folder's "ad_scenario.json": a file that does not read is one error
    // line naming it and the fault, and the plug-in then answers as with no
    // file. Main thread.
    static void Install();

    // The answers from now on (tests); a scenario set here wins over the file.
    static void SetScenario(AdPluginScenario scenario);
    static AdPluginScenario Scenario();

    // Main thread: blocks until the plug-in has given every answer due by
    // the engine's real time now (the manual clock when headless).
    static void WaitIdle();

    // The plug-in's extra parameter, or none.
    static std::optional<std::string> ExtraParameter(const std::string& groupId, const std::string& key);
    // What an ad client set for one of its units, or none.
    static std::optional<std::string> ClientExtraParameter(std::int64_t handle, const std::string& unitId,
                                                           const std::string& key);

    // A fresh plug-in: its thread stopped, nothing pending, no clients, no
    // proxies, the default scenario and the seeded parameters (tests).
    static void Reset();
};

}  // namespace platform::android
