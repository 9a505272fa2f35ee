#pragma once

namespace platform::android {

// The mediation's own Android plug-in, as stand-ins. Today:
//   "com.gamehost3d.ads.plugins.PrefsManager"  putString, getString, putInt,
//       getInt, putFloat, getFloat, putLong, getLong, putBoolean,
//       getBoolean, contains, remove: the plug-in's preferences, kept in the
//       engine's stored preferences (a long as its decimal text, a boolean
//       as the int 1 or 0), with the Java types the plug-in declares.
// Install registers each class that no test registered first.
class AdPluginClasses {
public:
    static constexpr const char* PrefsManager = "com.gamehost3d.ads.plugins.PrefsManager";

    static void Install();
};

}  // namespace platform::android
