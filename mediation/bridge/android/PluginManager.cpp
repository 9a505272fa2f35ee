/*
 * Translates the manager's steps into static plug-in calls. Start-up is tied to the main thread
 * and carries two callbacks, one for messages and one for the end of initialization; the parameter
 * calls make no thread check and pass their strings straight through.
 */
#include "mediation/bridge/android/PluginManager.h"

#include "mediation/bridge/android/AndroidAdBridge.h"

namespace Tarnwick::Plugins2::Android {

void PluginManager::InitializeImpl(bool testMode, bool debugMode,
                                   std::shared_ptr<Protocol::IInitializedCallback> initializedCallback) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    // The handler is moved into the proxy, so initializedCallback must not be used after this
    // line.
    auto callback = AndroidAdBridge::NewInitializedCallback(std::move(initializedCallback));
    AndroidAdBridge::CallStatic("Plugin_Initialize", testMode, debugMode, AndroidAdBridge::SMessageBridgeCallback(),
                                *callback);
}

void PluginManager::SetExtraParameterImpl(const std::string& groupId, const std::string& key, const std::string& value) {
    AndroidAdBridge::CallStatic("Plugin_SetExtraParameter", groupId, key, value);
}

std::optional<std::string> PluginManager::GetExtraParameterImpl(const std::string& groupId, const std::string& key) {
    return AndroidAdBridge::CallStatic<std::optional<std::string>>("Plugin_GetExtraParameter", groupId, key);
}

}  // namespace Tarnwick::Plugins2::Android
