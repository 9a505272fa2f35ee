#include "platform/android/DeviceClasses.h"

#include "platform/android/AnalyticsClasses.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/ConsentClasses.h"
#include "platform/android/ReferrerClasses.h"
#include "platform/android/VibrateClient.h"
#include "platform/android/WebPanel.h"

namespace platform::android {

void DeviceClasses::Install() {
    if (!AndroidBridge::FindClass("com.target33.compat.CompatHandler")) {
        AndroidBridge::RegisterClass("com.target33.compat.CompatHandler")->Method("startCompat", [] {});
    }
    if (!AndroidBridge::FindClass(VibrateClient::ClassName)) VibrateClient::Register();
    AnalyticsClasses::Install();
    ConsentClasses::Install();
    ReferrerClasses::Install();
    WebPanel::Install();
}

}  // namespace platform::android
