#pragma once

namespace platform::android {

// The Android classes of the device that the game calls without a plug-in
// of its own to stand in for them; registered unless a test registered its
// own. Today: "com.target33.compat.CompatHandler" with "startCompat", which
// does nothing here (the call is recorded by the bridge), the vibration
// client and the analysis package's classes (AnalyticsClasses).
class DeviceClasses {
public:
    static void Install();
};

}  // namespace platform::android
