/*
 * Makes the Android implementations behind the protocol interfaces and returns them as shared
 * pointers to those interfaces. Every Build method first passes the same platform check, so on
 * another runtime it throws before any object is constructed. No object is kept here: each call
 * makes a new one, and the caller owns it.
 */
#include "mediation/bridge/android/NativeClientFactory.h"

#include <stdexcept>

#include "core/io/LogAdapters.h"
#include "mediation/bridge/android/AndroidAdClientBridge.h"
#include "mediation/bridge/android/CommandBridgeImpl.h"
#include "mediation/bridge/android/DeviceMirror.h"
#include "mediation/bridge/android/PlatformInitializer.h"
#include "mediation/bridge/android/PluginManager.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Plugins2::Android {
namespace {

// The operation's name is passed in by hand, so a renamed method needs its string changed too.
void RequireAndroid(const char* operation) {
    if (!Tarnwick::Core::Utils2::IsRunningOnAndroid()) {
        throw std::logic_error(std::string("Called ") + operation + " on non-Android runtime");
    }
}

}  // namespace

std::vector<std::shared_ptr<Plinthar::IO::ILogAdapter>> NativeClientFactory::BuildLogAdapters(
    const std::string& baseTag, const std::string& separator) {
    RequireAndroid("BuildLogAdapters");
    return {std::make_shared<Plinthar::IO::LogCatAdapter2>(baseTag, separator)};
}

std::shared_ptr<Protocol::IDeviceMirror> NativeClientFactory::BuildDeviceMirror() {
    RequireAndroid("BuildDeviceMirror");
    return std::make_shared<DeviceMirror>();
}

std::shared_ptr<Protocol::CommandBridge> NativeClientFactory::BuildCommandBridge() {
    RequireAndroid("BuildCommandBridge");
    return std::make_shared<CommandBridgeImpl>();
}

std::shared_ptr<Protocol::IPluginManager> NativeClientFactory::BuildPluginManager() {
    RequireAndroid("BuildPluginManager");
    return std::make_shared<PluginManager>();
}

std::shared_ptr<Protocol::IPlatformInitializer> NativeClientFactory::BuildPlatformInitializer() {
    RequireAndroid("BuildPlatformInitializer");
    return std::make_shared<PlatformInitializer>();
}

std::shared_ptr<Protocol::IAdClientBridge> NativeClientFactory::BuildAdClientBridge(
    const std::shared_ptr<Protocol::IBridgedAdClient>& adClient) {
    RequireAndroid("BuildAdClientBridge");
    // Tested after the platform, so a null client off Android gets the platform's logic_error.
    // invalid_argument derives from logic_error, so a handler for the latter catches both.
    if (!adClient) throw std::invalid_argument("BuildAdClientBridge needs an ad client");
    // The bridge holds the client weakly, so the caller must keep the client alive to receive
    // callbacks.
    return std::make_shared<AndroidAdClientBridge>(adClient);
}

}  // namespace Tarnwick::Plugins2::Android
