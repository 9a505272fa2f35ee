#include "mediation/engine/sampling/LoadLatencyEventHandlerImpl.h"

#include "mediation/bridge/analytics/AnalysisModule.h"

namespace Tarnwick::Core {

void LoadLatencyEventHandlerImpl::SendLatencyEvent(const std::vector<EventParameterList>& parameterLists) {
    for (const auto& parameters : parameterLists) Extension::Analytics::AnalysisModule::SendEvent(EventName, parameters);
}

}  // namespace Tarnwick::Core
