/*
 * Starts the Android compatibility class through a static Java call, and turns the two Java
 * permission callbacks into one PermissionResult that completes an awaitable operation.
 */
#include "core/compat/Target33CompatHandler.h"

#include "platform/android/AndroidJavaClass.h"

namespace Plinthar::Compat {

RequestPermissionCallback::RequestPermissionCallback()
    : AndroidJavaProxy("com.target33.compat.RequestPermissionCallback"),
      awaitable_(std::make_shared<GameServices::CallbackOperation<PermissionResult>>()) {
    // The names must match the Java interface's methods. The lambdas capture this, so the proxy
    // must outlive calls from Java.
    Method("OnGranted", [this] { OnGranted(); });
    Method("OnDenied", [this](bool neverRemind) { OnDenied(neverRemind); });
}

void RequestPermissionCallback::OnGranted() { awaitable_->NotifyCompleted(PermissionResult::Granted); }

void RequestPermissionCallback::OnDenied(bool neverRemind) {
    awaitable_->NotifyCompleted(neverRemind ? PermissionResult::DeniedWithNeverRemind : PermissionResult::Denied);
}

void Target33CompatHandler::StartChecked() { platform::android::AndroidJavaClass(ClassName).CallStatic("startCompat"); }

void Target33CompatModule::OnInitialized() { Target33CompatHandler::StartChecked(); }

}  // namespace Plinthar::Compat
