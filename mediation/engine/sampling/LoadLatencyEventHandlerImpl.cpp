/*
 * Hands each parameter list to the ad log in a call of its own; an empty vector sends nothing.
 */
#include "mediation/engine/sampling/LoadLatencyEventHandlerImpl.h"

#include "mediation/bridge/analytics/adslog/SingleAdLogEventHandler.h"

namespace Tarnwick::Core {

void LoadLatencyEventHandlerImpl::SendLatencyEvent(const std::vector<EventParameterList>& parameterLists) {
    for (const auto& parameters : parameterLists) Extension::Analytics::AdsLog::SingleAdLogEventHandler::SendLatencyEvent(parameters);
}

}  // namespace Tarnwick::Core
