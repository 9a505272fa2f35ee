#pragma once
#include "engine/tasks/Task.h"

namespace Tarnwick::Core::Api {

// The pauses between the steps of a request group.
class TaskIntervalConfiguration {
public:
    // Between two starts of a parallel group: one frame, so the units' loads
    // do not all reach the plug-in in one frame.
    static engine::Task<> Interval4ParallaxRequest();
};

}  // namespace Tarnwick::Core::Api
