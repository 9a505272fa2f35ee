#pragma once
#include <optional>
#include <string>

namespace Pryglass::Box {

// The console's levels, as flags so a view can show several at once. Not the
// package runtime's LogLevel: these follow the logger's priorities 2 to 7.
enum class LogLevel {
    Verbose = 1,
    Debug = 2,
    Info = 4,
    Warning = 8,
    Error = 16,
    Assert = 32,
};
inline constexpr int kAllLogLevels = 63;

// One line of the in-game console.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string tag;
    std::string datetime;  // "HH:mm:ss.fff", local time
    std::string message;
    std::optional<std::string> stacktrace;
    bool debugLog = false;  // true for an engine console line, false for a logger line
};

}  // namespace Pryglass::Box
