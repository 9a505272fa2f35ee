#pragma once
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace Corvelle::Analysis {

// The text form of a record's start time: "MM/dd/yyyy HH:mm:ss", UTC,
// culture-invariant, the same on every device.
class EventStartTime {
public:
    static std::string ToText(const engine::DateTime& utc);
    // Nothing when the text is not exactly that form or not a real date.
    static std::optional<engine::DateTime> Parse(const std::string& text);
};

}  // namespace Corvelle::Analysis
