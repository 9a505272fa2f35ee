#pragma once
#include "mediation/bridge/protocol/INativeClientFactory.h"

namespace Tarnwick::Plugins2::Android {

// The factory of the Android plug-in's objects. Each Build… works only where
// the mediation takes the Android road (Android, and this Linux build with
// the plug-in's stand-ins); elsewhere it fails with
// "Called <operation> on non-Android runtime".
class NativeClientFactory : public Protocol::INativeClientFactory {
public:
    Protocol::Target Target() const override { return Protocol::Target::Android; }
    std::vector<std::shared_ptr<Plinthar::IO::ILogAdapter>> BuildLogAdapters(const std::string& baseTag,
                                                                              const std::string& separator) override;
    std::shared_ptr<Protocol::IDeviceMirror> BuildDeviceMirror() override;
    std::shared_ptr<Protocol::CommandBridge> BuildCommandBridge() override;
    std::shared_ptr<Protocol::IPluginManager> BuildPluginManager() override;
    std::shared_ptr<Protocol::IPlatformInitializer> BuildPlatformInitializer() override;
    std::shared_ptr<Protocol::IAdClientBridge> BuildAdClientBridge(
        const std::shared_ptr<Protocol::IBridgedAdClient>& adClient) override;
};

}  // namespace Tarnwick::Plugins2::Android
