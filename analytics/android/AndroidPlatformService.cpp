/*
 * Answers questions about the app and device by calling static methods of Android classes, with
 * AttributionStorage consulted first for the client and advertising ids. One PlatformApplication,
 * made on first use, serves all callers, and ApplicationExtension forwards to it. Creating it also
 * schedules the registration of the network observer for the first frame, from which GetNetwork
 * later reads.
 */
#include "analytics/android/AndroidPlatformService.h"

#include <memory>

#include "analytics/android/NetworkObserver.h"
#include "analytics/attribution/AttributionStorage.h"
#include "core/threading/FrameContext.h"
#include "engine/core/Debug.h"
#include "platform/android/AnalyticsClasses.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidJavaException.h"

namespace Corvelle::Analysis {

using platform::android::AnalyticsClasses;
using platform::android::AndroidJavaClass;

namespace {

bool Blank(const std::optional<std::string>& text) {
    return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

std::unique_ptr<PlatformApplication>& Slot() {
    static std::unique_ptr<PlatformApplication> instance;
    return instance;
}

}  // namespace

AndroidPlatformService::AndroidPlatformService() {
    using Plinthar::GameServices::FrameContext;
    // The handler needs its own handle to unregister, but that is known only once
    // AddFirstFrameHandler returns. The shared holder starts at 0 and is filled then.
    auto handle = std::make_shared<engine::EventHandle>(0);
    *handle = FrameContext::Instance().AddFirstFrameHandler([handle] {
        // Unregistering comes first, so the handler is gone even if the Android call throws. It
        // does not capture the service, which may be destroyed before the first frame.
        FrameContext::Instance().RemoveFirstFrameHandler(*handle);
        try {
            AndroidJavaClass(AnalyticsClasses::NetworkMonitor).CallStatic("Register", NetworkObserver::Default());
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("NetworkMonitor: ") + e.what());
        }
    });
}

int AndroidPlatformService::GetVersionCode() {
    return AndroidJavaClass(AnalyticsClasses::AppVersion).CallStatic<std::int32_t>("getAppVersionCode");
}

std::optional<std::string> AndroidPlatformService::GetClientId() {
    auto stored = AttributionStorage::GetClientId();
    if (stored && !stored->empty()) return stored;
    auto id = AndroidJavaClass(AnalyticsClasses::DeviceId).CallStatic<std::optional<std::string>>("getDeviceId");
    if (!id || id->empty()) return std::nullopt;
    // The id is returned below whether or not storage keeps it; if it was not kept, the next call
    // asks Android again.
    AttributionStorage::SetClientId(id);  // an all-zero id is not kept
    return id;
}

// One call fills both times, so whichever getter comes first spares the other its read.
void AndroidPlatformService::ReadPackageTimes() {
    AndroidJavaClass helper(AnalyticsClasses::AppPackageHelper);
    FirstInstallTime = helper.CallStatic<std::int64_t>("getFirstInstallTime");
    LastUpdateTime = helper.CallStatic<std::int64_t>("getLastUpdateTime");
}

std::int64_t AndroidPlatformService::GetFirstInstallTime() {
    // Zero or less stands for not read yet; if Android returns such a value, the next call reads
    // again.
    if (FirstInstallTime <= 0) ReadPackageTimes();
    return FirstInstallTime;
}

std::int64_t AndroidPlatformService::GetLastUpdateTime() {
    if (LastUpdateTime <= 0) ReadPackageTimes();
    return LastUpdateTime;
}

std::optional<std::string> AndroidPlatformService::GetNetwork() { return NetworkObserver::Default().CurrentNetworkType(); }

std::int64_t AndroidPlatformService::GetFirstUserTouchStamp() {
    return AndroidJavaClass(AnalyticsClasses::FirebaseUserRecognizer)
        .CallStatic<std::int64_t>("listenUserFirstTouchTimestamp");
}

engine::Task<std::optional<std::string>> AndroidPlatformService::GetAdId() {
    auto id = AndroidJavaClass(AnalyticsClasses::DeviceId).CallStatic<std::optional<std::string>>("getDeviceAdID");
    // An id of nothing but whitespace counts as absent too.
    co_return Blank(id) ? std::nullopt : id;
}

PlatformApplication& PlatformApplication::Application() {
    auto& slot = Slot();
    // There is no lock here, so first use belongs on the main thread. References handed out
    // earlier are invalid after Reset.
    if (!slot) slot = std::make_unique<PlatformApplication>();
    return *slot;
}

void PlatformApplication::Reset() { Slot().reset(); }

int ApplicationExtension::GetAppVersionCode() { return PlatformApplication::Application().GetVersionCode(); }

std::optional<std::string> ApplicationExtension::GetClientId() { return PlatformApplication::Application().GetClientId(); }

engine::Task<std::optional<std::string>> ApplicationExtension::GetAdIdAsync() {
    auto stored = AttributionStorage::GetAdId();
    if (stored && !stored->empty() && *stored != AttributionStorage::ZeroId) co_return stored;
    // Unlike the client id, an id fetched here is not written to storage by this code.
    co_return co_await PlatformApplication::Application().GetAdId();
}

}  // namespace Corvelle::Analysis
