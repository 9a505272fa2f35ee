#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/android/AndroidBridge.h"

namespace platform::android {

// Stands in for the vibration plug-in "com.lorvane.vibration.VibrateClient":
// its static methods, with the Java argument types the plug-in declares.
// Every call is recorded; each vibration also writes one Debug line to the
// Android log ("D/VibrateClient: ..."), as the plug-in does on a device.
// Register() makes the class reachable through the bridge.
class VibrateClient {
public:
    static constexpr const char* ClassName = "com.lorvane.vibration.VibrateClient";

    // (Re)registers the class with the bridge; the answers below apply.
    static void Register();

    // What CheckVibrator and hasAmplitudeControl answer (default true).
    static void SetHasVibrator(bool value);
    static void SetHasAmplitudeControl(bool value);

    // The calls the class took since the last Clear, in order.
    static std::vector<JavaCall> Calls();
    static void Clear();
};

}  // namespace platform::android
