/*
 * Builds diagnostic lines for the parts of the mediation and hands them to L::D. The simple
 * loggers go through Tagged for a common prefix, while the cascade and callback loggers lay out
 * their own lines from request or trigger data. The two trigger loggers write only in debug mode;
 * the others leave it to L::D what becomes of a line.
 */
#include "mediation/engine/log/FunctionLogUtil.h"

#include <functional>

#include "engine/core/Format.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/group/IRequestGroup.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/logic/IControllerLogic.h"
#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Core {
namespace {

// LogLoader("x", "start") gives "AdLoader-x =>  start".
void Tagged(const char* part, const std::string& tag, const std::string& msg) {
    L::D(std::string(part) + "-" + tag + " =>  " + msg);
}

// False while there is no current mediation, so the trigger loggers can be called before one
// exists.
bool DebugMode() {
    auto* mediation = Mediation::Current();
    return mediation && mediation->DebugMode();
}

}  // namespace

void FunctionLogUtil::LogMaxCs(const std::string& tag, const std::string& msg) { Tagged("MaxCs", tag, msg); }
void FunctionLogUtil::LogMaxDynamicInfo(const std::string& tag, const std::string& msg) {
    Tagged("MaxDynamic", tag, msg);
}
void FunctionLogUtil::LogAdNotifier(const std::string& tag, const std::string& msg) { Tagged("AdNotifier", tag, msg); }
void FunctionLogUtil::LogFbWinRateOptimization(const std::string& tag, const std::string& msg) {
    Tagged("FBWinRateOpt", tag, msg);
}
void FunctionLogUtil::LogDebugger(const std::string& tag, const std::string& msg) { Tagged("M-Debugger", tag, msg); }
void FunctionLogUtil::LogLoader(const std::string& tag, const std::string& msg) { Tagged("AdLoader", tag, msg); }
void FunctionLogUtil::LogMediationDebugger(const std::string& tag, const std::string& msg) {
    Tagged("MediationDebugger", tag, msg);
}

// Accepts a null group, in which case the line carries no mode or identity.
void FunctionLogUtil::LogCsMaxV5Plus(const IRequestGroup* csMaxV5PlusRequest, const std::string& msg) {
    if (!csMaxV5PlusRequest) {
        L::D("CsMaxV5Plus  =>  " + msg);
        return;
    }
    std::string mode;
    // The logic and its request parameters are both tested; if either is null, `mode` stays empty
    // and the line starts with "@".
    if (auto* logic = csMaxV5PlusRequest->ControllerLogic(); logic && logic->ReqParam()) {
        mode = ToString(logic->ReqParam()->Controller.Concurrent());
    }
    // Made from the group's address, to tell apart the lines of groups running at the same time.
    // It is no lasting id: a later group may be given the same address.
    const auto hash = std::hash<const void*>{}(csMaxV5PlusRequest);
    L::D(engine::Format("{0}@{1}  =>  {2}", mode, static_cast<std::uint64_t>(hash), msg));
}

void FunctionLogUtil::LogCsV10(const std::string& placementId, ConcurrentMode concurrentMode,
                               Tarnwick::Api::Platform csPlatform, const std::string& requestKey,
                               const std::string& tag, const std::string& msg) {
    // The tag is printed first although it is a late parameter, so keep the argument order in step
    // with the numbered placeholders. The mode appears as both name and number, and the message
    // starts on its own line.
    L::D(engine::Format("CS-{0} => PlacementId:{1},{2}:{3},CsPlatform:{4},RequestKey:{5},\n{6}", tag, placementId,
                        ToString(concurrentMode), static_cast<int>(concurrentMode), Tarnwick::Api::ToString(csPlatform),
                        requestKey, msg));
}

void FunctionLogUtil::LogTriggerCallback(Tarnwick::Api::AdFormat adFormat, const std::string& scene,
                                         std::int64_t triggerTime, bool success, const IAdErrorClient* errorClient) {
    // Tested first so that no text is formatted outside debug mode.
    if (!DebugMode()) return;
    // `triggerTime` must come from the same clock as GameTime::GetTimestamps(): a trigger at 1000
    // logged at 1350 shows 350 ms. A null error client prints as empty text.
    L::D(engine::Format("Trigger Callback => [adFormat:{0},scene:{1},success:{2},costTime:{3} ms,errorClient:{4}]",
                        Tarnwick::Api::ToString(adFormat), scene, success, GameTime::GetTimestamps() - triggerTime,
                        errorClient ? errorClient->ToString() : std::string()));
}

// Announces a callback that is still to come, so it has no success flag or elapsed time to show.
void FunctionLogUtil::LogTriggerCallbackFromFocus(Tarnwick::Api::AdFormat adFormat, const std::string& scene) {
    if (!DebugMode()) return;
    L::D(engine::Format("Trigger Callback will be dispatched from focus compat => [adFormat:{0},scene:{1}",
                        Tarnwick::Api::ToString(adFormat), scene));
}

}  // namespace Tarnwick::Core
