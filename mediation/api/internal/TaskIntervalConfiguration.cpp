/*
 * The wait follows the frame loop, not a clock, so its length varies.
 */
#include "mediation/api/internal/TaskIntervalConfiguration.h"

#include "engine/tasks/Waits.h"

namespace Tarnwick::Core::Api {

engine::Task<> TaskIntervalConfiguration::Interval4ParallaxRequest() { return engine::NextFrame(); }

}  // namespace Tarnwick::Core::Api
