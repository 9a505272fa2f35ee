/*
 * Fills in the protected Impl steps of AbsPluginManager. Because they are protected, outside code
 * holding a PluginManager cannot call them directly and has to go through what the base class
 * offers.
 */
#pragma once
#include "mediation/bridge/protocol/AbsPluginManager.h"

namespace Tarnwick::Plugins2::Android {

// The plug-in's start and extra parameters, as "Plugin_" calls.
class PluginManager : public Protocol::AbsPluginManager {
protected:
    void InitializeImpl(bool testMode, bool debugMode,
                        std::shared_ptr<Protocol::IInitializedCallback> initializedCallback) override;
    void SetExtraParameterImpl(const std::string& groupId, const std::string& key, const std::string& value) override;
    std::optional<std::string> GetExtraParameterImpl(const std::string& groupId, const std::string& key) override;
};

}  // namespace Tarnwick::Plugins2::Android
