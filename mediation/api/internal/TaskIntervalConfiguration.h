#pragma once
#include "engine/tasks/Task.h"

namespace Tarnwick::Core::Api {

// How long the parallel group waits between two starts, so a placement's
// units do not all reach the plug-in within one frame.
class TaskIntervalConfiguration {
public:
    // One frame.
    static engine::Task<> Interval4ParallaxRequest();
};

}  // namespace Tarnwick::Core::Api
