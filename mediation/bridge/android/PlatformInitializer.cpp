/*
 * Wraps the caller's handler in a proxy and sends it to the plug-in with the network's numeric id
 * and app key, on the main thread.
 */
#include "mediation/bridge/android/PlatformInitializer.h"

#include "mediation/bridge/android/AndroidAdBridge.h"
#include "mediation/bridge/platforms/PlatformInfo.h"

namespace Tarnwick::Plugins2::Android {

void PlatformInitializer::Initialize(const Extension::PlatformInfo& platformInfo,
                                     std::shared_ptr<Protocol::IInitializedCallback> callback) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    const std::string appKey = platformInfo.GetAppKey();
    // Held in a local so that it outlives the call that takes it dereferenced.
    auto proxy = AndroidAdBridge::NewInitializedCallback(std::move(callback));
    AndroidAdBridge::CallStatic("Platform_Initialize", static_cast<std::int32_t>(platformInfo.platformId), appKey, *proxy);
}

}  // namespace Tarnwick::Plugins2::Android
