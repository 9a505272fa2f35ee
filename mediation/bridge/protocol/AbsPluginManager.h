#pragma once
#include <memory>
#include <optional>
#include <string>

#include "mediation/bridge/protocol/IPluginManager.h"

namespace Tarnwick::Plugins2::Protocol {

// What every platform's plug-in manager shares; each supplies the three
// native calls.
class AbsPluginManager : public IPluginManager {
public:
    void Initialize(bool testMode, bool debugMode, std::shared_ptr<IInitializedCallback> initializedCallback) override;
    // Logged at debug level afterwards, in debug mode only.
    void SetExtraParameter(const std::string& groupId, const std::string& key, const std::string& value) override;
    std::optional<std::string> GetExtraParameter(const std::string& groupId, const std::string& key) override;

protected:
    virtual void InitializeImpl(bool testMode, bool debugMode, std::shared_ptr<IInitializedCallback> initializedCallback) = 0;
    virtual void SetExtraParameterImpl(const std::string& groupId, const std::string& key, const std::string& value) = 0;
    virtual std::optional<std::string> GetExtraParameterImpl(const std::string& groupId, const std::string& key) = 0;
};

}  // namespace Tarnwick::Plugins2::Protocol
