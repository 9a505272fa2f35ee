#pragma once
#include <string>

#include "debugbox/LogEntry.h"
#include "engine/core/Math.h"

namespace Pryglass::Box {

// How the consoles show a level: its mark before the tag and its colour.
// Anything but the six levels throws std::out_of_range naming "level".
class LogLevelExtension {
public:
    static std::string Mark(LogLevel level);
    static engine::Color Color(LogLevel level);
};

}  // namespace Pryglass::Box
