#include "mediation/engine/utils/BackgroundTriggerChecker.h"

#include "mediation/engine/models/TriggerData.h"

namespace Tarnwick::Core {

bool BackgroundTriggerChecker::CanTrigger(const TriggerData& triggerData) {
    (void)triggerData;
    return true;
}

}  // namespace Tarnwick::Core
