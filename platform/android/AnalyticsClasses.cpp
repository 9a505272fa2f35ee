#include "platform/android/AnalyticsClasses.h"

#include <mutex>

#include "engine/core/AppInfo.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/DeviceIdentity.h"

namespace platform::android {
namespace {

struct State {
    std::mutex mutex;
    bool deviceIdSet = false;
    std::optional<std::string> deviceId;
    std::optional<std::string> adId;
    JavaProxyRef observer;
};

State& S() {
    static State state;
    return state;
}

std::optional<std::string> KeptDeviceId() {
    {
        std::lock_guard lock(S().mutex);
        if (S().deviceIdSet) {
            if (!S().deviceId || S().deviceId->empty()) return std::nullopt;
            return S().deviceId;
        }
    }
    return DeviceIdentity::AndroidId();
}

}  // namespace

std::filesystem::path AnalyticsClasses::Folder() { return DeviceIdentity::Folder(); }

void AnalyticsClasses::Install() {
    if (!AndroidBridge::FindClass(AppVersion)) {
        AndroidBridge::RegisterClass(AppVersion)->Method("getAppVersionCode",
                                                         [] { return std::int32_t{engine::AppInfo::VersionCode()}; });
    }
    if (!AndroidBridge::FindClass(DeviceId)) {
        AndroidBridge::RegisterClass(DeviceId)
            ->Method("getDeviceId", [] { return KeptDeviceId(); })
            .Method("getDeviceAdID", [] {
                std::lock_guard lock(S().mutex);
                return S().adId;
            });
    }
    if (!AndroidBridge::FindClass(AppPackageHelper)) {
        AndroidBridge::RegisterClass(AppPackageHelper)
            ->Method("getFirstInstallTime", [] { return DeviceIdentity::FirstInstallTime(); })
            .Method("getLastUpdateTime", [] { return DeviceIdentity::LastUpdateTime(); });
    }
    if (!AndroidBridge::FindClass(FirebaseUserRecognizer)) {
        AndroidBridge::RegisterClass(FirebaseUserRecognizer)->Method("listenUserFirstTouchTimestamp",
                                                                     [] { return std::int64_t{0}; });
    }
    if (!AndroidBridge::FindClass(NetworkMonitor)) {
        AndroidBridge::RegisterClass(NetworkMonitor)->Method("Register", [](JavaProxyRef observer) {
            std::lock_guard lock(S().mutex);
            S().observer = observer;
        });
    }
}

void AnalyticsClasses::SetDeviceId(std::optional<std::string> id) {
    std::lock_guard lock(S().mutex);
    S().deviceIdSet = true;
    S().deviceId = std::move(id);
}

void AnalyticsClasses::SetAdId(std::optional<std::string> id) {
    std::lock_guard lock(S().mutex);
    S().adId = std::move(id);
}

bool AnalyticsClasses::ReportNetwork(const std::string& description) {
    JavaProxyRef observer;
    {
        std::lock_guard lock(S().mutex);
        observer = S().observer;
    }
    if (!observer || !observer.IsAlive()) return false;
    observer.Call("OnNetworkChanged", description);
    return true;
}

void AnalyticsClasses::Reset() {
    std::lock_guard lock(S().mutex);
    S().deviceIdSet = false;
    S().deviceId.reset();
    S().adId.reset();
    S().observer = JavaProxyRef();
}

}  // namespace platform::android
