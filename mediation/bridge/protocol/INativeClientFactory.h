#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/io/ILogAdapter.h"
#include "mediation/bridge/protocol/CommandBridge.h"
#include "mediation/bridge/protocol/IAdClient.h"
#include "mediation/bridge/protocol/IDeviceMirror.h"
#include "mediation/bridge/protocol/IPlatformInitializer.h"
#include "mediation/bridge/protocol/IPluginManager.h"
#include "mediation/bridge/protocol/Target.h"

namespace Tarnwick::Core {
class BaseAdClient;
}

namespace Tarnwick::Plugins2::Protocol {

// Builds the objects that speak to one platform's native plug-in; the
// mediation chooses one at start and keeps it for the process.
class INativeClientFactory {
public:
    virtual ~INativeClientFactory() = default;
    virtual Protocol::Target Target() const = 0;
    // The sinks of the mediation's logger.
    virtual std::vector<std::shared_ptr<Plinthar::IO::ILogAdapter>> BuildLogAdapters(const std::string& baseTag,
                                                                                      const std::string& separator) = 0;
    virtual std::shared_ptr<IDeviceMirror> BuildDeviceMirror() = 0;
    virtual std::shared_ptr<CommandBridge> BuildCommandBridge() = 0;
    virtual std::shared_ptr<IPluginManager> BuildPluginManager() = 0;
    virtual std::shared_ptr<IPlatformInitializer> BuildPlatformInitializer() = 0;
    // The per-unit bridge of a client that already exists (the bridge holds
    // it weakly: the plug-in may call back after the client is gone).
    virtual std::shared_ptr<IAdClientBridge> BuildAdClientBridge(const std::shared_ptr<Core::BaseAdClient>& adClient) = 0;
};

}  // namespace Tarnwick::Plugins2::Protocol
