#include "mediation/engine/utils/BackgroundTriggerChecker.h"

#include "mediation/bridge/plugin/PluginManagerHelper.h"
#include "mediation/engine/models/TriggerData.h"
#include "mediation/engine/utils/GameTime.h"
#include "mediation/engine/utils/Utils2.h"

namespace Tarnwick::Core {

bool BackgroundTriggerChecker::CanTrigger(const TriggerData& triggerData) {
    if (!Utils2::IsRunningOnAndroid()) return true;
    const auto* loader = triggerData.AdLoader();
    if (!loader || loader->GetAdFormat() != Tarnwick::Api::AdFormat::Interstitial) return true;
    if (triggerData.TriggerParams().IgnoreBackgroundTriggerCheck) return true;
    // The plug-in's time of the last return to the foreground; a missing one
    // reads 0, so nothing is refused for it.
    const auto resumedAt = Plugins2::Core::PluginManagerHelper::GetAppResumedTime();
    return GameTime::GetTimeSeconds() - resumedAt > TriggerTimeThresholdFromBackground;
}

}  // namespace Tarnwick::Core
