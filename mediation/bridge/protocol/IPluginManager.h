#pragma once
#include <memory>
#include <optional>
#include <string>

#include "mediation/bridge/protocol/IInitializedCallback.h"

namespace Tarnwick::Plugins2::Protocol {

// The plug-in itself: its start and its extra parameters.
class IPluginManager {
public:
    virtual ~IPluginManager() = default;
    virtual void Initialize(bool testMode, bool debugMode, std::shared_ptr<IInitializedCallback> initializedCallback) = 0;
    virtual void SetExtraParameter(const std::string& groupId, const std::string& key, const std::string& value) = 0;
    // None when the parameter is not set.
    virtual std::optional<std::string> GetExtraParameter(const std::string& groupId, const std::string& key) = 0;
};

}  // namespace Tarnwick::Plugins2::Protocol
