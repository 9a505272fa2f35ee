/*
 * Formats a group member for log text; the doubled braces print as single ones.
 */
#include "analytics/events/EventCondition.h"

#include "engine/core/Format.h"

namespace Corvelle::Analysis {

std::string EventCondition::ToString() const {
    return engine::Format("{{event_name:{0}, send_threshold:{1}}}", event_name, send_threshold);
}

}  // namespace Corvelle::Analysis
