#pragma once
#include <vector>

#include "mediation/engine/sampling/LoadLatencyEventHelper.h"

namespace Tarnwick::Core {

// Sends each parameter list as one "adslog_load_latency" event, in order,
// through the ad-log queue (one a frame).
class LoadLatencyEventHandlerImpl : public ILoadLatencyEventHandler {
public:
    static constexpr const char* EventName = "adslog_load_latency";
    void SendLatencyEvent(const std::vector<EventParameterList>& parameterLists) override;
};

}  // namespace Tarnwick::Core
