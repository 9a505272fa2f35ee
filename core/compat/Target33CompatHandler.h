#pragma once
#include <memory>

#include "core/threading/SyncContextAwaiter.h"
#include "platform/android/AndroidJavaProxy.h"

namespace Plinthar::Compat {

enum class PermissionResult { Granted = 0, Denied = 1, DeniedWithNeverRemind = 2 };

// Android's answer to a permission request, awaitable on the thread that made
// the callback.
class RequestPermissionCallback : public platform::android::AndroidJavaProxy {
public:
    RequestPermissionCallback();
    std::shared_ptr<GameServices::CallbackOperation<PermissionResult>> Awaitable() const { return awaitable_; }

    void OnGranted();
    void OnDenied(bool neverRemind);

private:
    std::shared_ptr<GameServices::CallbackOperation<PermissionResult>> awaitable_;
};

// The Android target-33 compatibility class.
class Target33CompatHandler {
public:
    static constexpr const char* ClassName = "com.target33.compat.CompatHandler";
    // Calls its "startCompat".
    static void StartChecked();
};

// Started before the first scene by the generated registry.
class Target33CompatModule {
public:
    void OnInitialized();
};

}  // namespace Plinthar::Compat
