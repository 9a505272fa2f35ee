/*
 * Each command route is one static call into the plug-in, passing the command text through
 * unchanged and handing back an optional answer, so the caller has to handle none.
 */
#include "mediation/bridge/android/CommandBridgeImpl.h"

#include "mediation/bridge/android/AndroidAdBridge.h"

namespace Tarnwick::Plugins2::Android {

std::optional<std::string> CommandBridgeImpl::OnSendCmdToNative(const std::string& cmd) {
    return AndroidAdBridge::CallStatic<std::optional<std::string>>("Plugin_SendMessageToAndroid", cmd);
}

std::optional<std::string> CommandBridgeImpl::OnSendCmdToGamehost(const std::string& cmd) {
    return AndroidAdBridge::CallStatic<std::optional<std::string>>("Plugin_SendMessageToGamehost", cmd);
}

}  // namespace Tarnwick::Plugins2::Android
