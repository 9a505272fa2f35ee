#include "platform/android/ConsentClasses.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/PlayerPrefs.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/JavaStandIn.h"

namespace platform::android {

void ConsentClasses::Install() {
    if (AndroidBridge::FindClass(TcfManager)) return;
    AndroidBridge::RegisterClass(TcfManager)
        ->Constructor([] { return std::make_shared<JavaStandIn>(TcfManager); })
        .Method("GetTcString", []() -> std::optional<std::string> {
            if (!engine::PlayerPrefs::HasKey(TcStringKey)) return std::nullopt;
            return engine::PlayerPrefs::GetString(TcStringKey);
        });
}

}  // namespace platform::android
