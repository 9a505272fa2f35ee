#pragma once
#include <cstdint>
#include <string>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/Platform.h"
#include "mediation/engine/config/ConcurrentMode.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Core {

class IRequestGroup;

// Debug lines of the mediation's parts, each tagged by its part: one L::D
// line each, shown only while the mediation log is.
class FunctionLogUtil {
public:
    static void LogMaxCs(const std::string& tag, const std::string& msg);
    static void LogMaxDynamicInfo(const std::string& tag, const std::string& msg);
    static void LogAdNotifier(const std::string& tag, const std::string& msg);
    static void LogFbWinRateOptimization(const std::string& tag, const std::string& msg);
    static void LogDebugger(const std::string& tag, const std::string& msg);
    static void LogLoader(const std::string& tag, const std::string& msg);
    static void LogMediationDebugger(const std::string& tag, const std::string& msg);
    // "<mode>@<group's hash>  =>  msg" for a CS-max v5+ group, or without one
    // "CsMaxV5Plus  =>  msg".
    static void LogCsMaxV5Plus(const IRequestGroup* csMaxV5PlusRequest, const std::string& msg);
    // A level cascade's line, from its configuration's placement, mode,
    // platform and request key.
    static void LogCsV10(const std::string& placementId, ConcurrentMode concurrentMode,
                         Tarnwick::Api::Platform csPlatform, const std::string& requestKey, const std::string& tag,
                         const std::string& msg);
    // Debug mode only: a trigger's answer, from its loader's format, scene
    // and time stamp (ms).
    static void LogTriggerCallback(Tarnwick::Api::AdFormat adFormat, const std::string& scene,
                                   std::int64_t triggerTime, bool success, const IAdErrorClient* errorClient);
    static void LogTriggerCallbackFromFocus(Tarnwick::Api::AdFormat adFormat, const std::string& scene);
};

}  // namespace Tarnwick::Core
