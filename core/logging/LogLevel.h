#pragma once
#include <string>

namespace Plinthar::GameServices {

// Which levels a logger writes, as bit flags.
enum class LogLevel : int {
    None = 0,
    Debug = 1,
    Info = 2,
    Warn = 4,
    Error = 8,
    Fatal = 16,
    All = -1,
};

constexpr LogLevel operator|(LogLevel a, LogLevel b) {
    return static_cast<LogLevel>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr LogLevel operator&(LogLevel a, LogLevel b) {
    return static_cast<LogLevel>(static_cast<int>(a) & static_cast<int>(b));
}
// Whether `mask` and `level` share a bit.
constexpr bool HasAny(LogLevel mask, LogLevel level) { return (static_cast<int>(mask) & static_cast<int>(level)) != 0; }

struct LogLevels {
    static constexpr LogLevel Default = LogLevel::All;
};

// The level's name, or its flags' names joined by ", " ("Info, Warn"), as the
// settings' text forms show it; a value with unnamed bits prints as a number.
std::string ToString(LogLevel level);

}  // namespace Plinthar::GameServices
