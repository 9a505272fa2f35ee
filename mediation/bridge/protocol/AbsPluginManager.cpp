/*
 * Wraps the platform's three native calls and passes arguments and answers through unchanged. In
 * debug mode, setting a parameter also leaves a log line with the group, the key and the full
 * value.
 */
#include "mediation/bridge/protocol/AbsPluginManager.h"

#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"

namespace Tarnwick::Plugins2::Protocol {

void AbsPluginManager::Initialize(bool testMode, bool debugMode,
                                  std::shared_ptr<IInitializedCallback> initializedCallback) {
    InitializeImpl(testMode, debugMode, std::move(initializedCallback));
}

void AbsPluginManager::SetExtraParameter(const std::string& groupId, const std::string& key, const std::string& value) {
    SetExtraParameterImpl(groupId, key, value);
    // The mode is asked at each write, so a change counts from the next one on.
    if (Tarnwick::Core::Mediation::Instance().DebugMode()) {
        Tarnwick::Core::L::D(" PluginManager SetExtraParameter => groupId=" + groupId + ", key=" + key + ", value=" + value);
    }
}

std::optional<std::string> AbsPluginManager::GetExtraParameter(const std::string& groupId, const std::string& key) {
    return GetExtraParameterImpl(groupId, key);
}

}  // namespace Tarnwick::Plugins2::Protocol
