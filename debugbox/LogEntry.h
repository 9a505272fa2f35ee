#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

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
inline constexpr std::array<LogLevel, 6> AllLogLevels = {LogLevel::Verbose, LogLevel::Debug,   LogLevel::Info,
                                                         LogLevel::Warning, LogLevel::Error, LogLevel::Assert};

// One line of the in-game console.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string tag;
    std::string datetime;  // "HH:mm:ss.fff", local time
    std::string message;
    std::optional<std::string> stacktrace;
    bool debugLog = false;  // true for an engine console line, false for a logger line
};

// One frame of a captured call stack, as the console formats it.
struct StackFrame {
    std::string moduleName;
    std::string reflectedType;  // full names; empty when unknown
    std::string declaringType;
    std::string method;
    std::vector<std::string> parameterTypes;  // short names
    std::string fileName;                     // empty: no source position
    int lineNumber = 0;
};
using StackTrace = std::vector<StackFrame>;

}  // namespace Pryglass::Box
