#pragma once

namespace Plinthar::IO {

// The builds in which the logger writes, as flags.
enum class LogEnvironment { Debug = 1, Release = 2 };

constexpr bool HasFlag(LogEnvironment value, LogEnvironment flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

const char* ToString(LogEnvironment environment);

}  // namespace Plinthar::IO
