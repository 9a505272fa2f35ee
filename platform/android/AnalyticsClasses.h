#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform::android {

// The maker's Android classes that the analysis package reads device and
// app facts from, as stand-ins:
//   "com.corvelle.analysis.appusage.AppVersion"  getAppVersionCode: AppInfo's version code
//   "com.corvelle.analysis.appusage.DeviceId"    getDeviceId: an id kept in the data folder;
//                                                getDeviceAdID: none unless set
//   "com.util.kit.AppPackageHelper"              getFirstInstallTime: the first start;
//                                                getLastUpdateTime: the last version change
//   "com.game.util.firebase.referrer.FirebaseUserRecognizer"
//                                                listenUserFirstTouchTimestamp: 0
//   "com.corvelle.bi.NetworkMonitor"             Register: keeps the observer
class AnalyticsClasses {
public:
    static constexpr const char* AppVersion = "com.corvelle.analysis.appusage.AppVersion";
    static constexpr const char* DeviceId = "com.corvelle.analysis.appusage.DeviceId";
    static constexpr const char* AppPackageHelper = "com.util.kit.AppPackageHelper";
    static constexpr const char* FirebaseUserRecognizer = "com.game.util.firebase.referrer.FirebaseUserRecognizer";
    static constexpr const char* NetworkMonitor = "com.corvelle.bi.NetworkMonitor";

    // Registers each class not registered yet.
    static void Install();
    // Where the kept device id and package times are, in the data folder.
    static std::filesystem::path Folder();

    // The device id answered instead of the kept one (none: the kept one;
    // an empty text answers none).
    static void SetDeviceId(std::optional<std::string> id);
    static void SetAdId(std::optional<std::string> id);
    // Reports a network change to the registered observer, from the calling
    // thread, as Android does; false when none is registered.
    static bool ReportNetwork(const std::string& description);
    // No overrides, no observer (tests).
    static void Reset();
};

}  // namespace platform::android
