#pragma once
#include <string>
#include <thread>

namespace platform::android {

// Stands in for the native web panel "com.web.WebPanel": the bridge records
// its constructor, "Init" (style, top, bottom, the "com.web.IWebCallback"
// object), "LoadURL" (handed on to UrlOpener, so a window's desktop shows the
// page) and "Destroy"; the last panel's callback is kept so that tests press
// its buttons as the panel would, from a thread of its own.
class WebPanel {
public:
    static constexpr const char* ClassName = "com.web.WebPanel";
    static constexpr const char* CallbackInterface = "com.web.IWebCallback";

    // Registers the class unless it is registered already.
    static void Install();
    // Calls the kept callback's method ("OnPerformActionAgree",
    // "OnPerformActionReject", "OnWebClose") on a new thread and returns it;
    // false when no panel was given a callback.
    static bool Press(const std::string& callbackMethod, std::thread& pressing);
    // The address last loaded; empty when none.
    static std::string LoadedUrl();
    static void Reset();
};

}  // namespace platform::android
