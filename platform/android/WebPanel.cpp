/*
 * Registers a web panel class whose instances share one State, so the last Init's callback and the
 * last loaded address win, whichever panel they came from. Press later calls that callback from a
 * new thread.
 */
#include "platform/android/WebPanel.h"

#include <mutex>

#include "platform/android/AndroidBridge.h"
#include "platform/android/JavaValue.h"
#include "platform/system/UrlOpener.h"

namespace platform::android {
namespace {

struct State {
    std::mutex mutex;
    JavaProxyRef callback;
    std::string url;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void WebPanel::Install() {
    if (AndroidBridge::FindClass(ClassName)) return;
    AndroidBridge::RegisterClass(ClassName)->Constructor([] {
        auto panel = std::make_shared<JavaStandIn>(ClassName);
        panel->Method("Init", [](int, int, int, JavaProxyRef callback) {
            std::lock_guard lock(S().mutex);
            S().callback = callback;
        });
        panel->Method("LoadURL", [](const std::string& url) {
            {
                // The inner scope releases the lock before the page is opened, so an opener that
                // takes long does not block Press or LoadedUrl.
                std::lock_guard lock(S().mutex);
                S().url = url;
            }
            // No web panel here: in a window the desktop's browser shows the page.
            UrlOpener::OpenURL(url);
        });
        panel->Method("Destroy", [] {});
        return panel;
    });
}

bool WebPanel::Press(const std::string& callbackMethod, std::thread& pressing) {
    JavaProxyRef callback;
    {
        std::lock_guard lock(S().mutex);
        callback = S().callback;
    }
    if (!callback) return false;
    // The thread holds its own copies because it can outlive this call. The caller must join it,
    // and `pressing` must not already hold a running thread, as assigning over a joinable one
    // terminates the program.
    pressing = std::thread([callback, callbackMethod] { callback.Call(callbackMethod); });
    return true;
}

std::string WebPanel::LoadedUrl() {
    std::lock_guard lock(S().mutex);
    return S().url;
}

void WebPanel::Reset() {
    std::lock_guard lock(S().mutex);
    S().callback = JavaProxyRef();
    S().url.clear();
}

}  // namespace platform::android
