#pragma once
#include <optional>
#include <string>

#include "core/logging/LogLevel.h"

namespace Plinthar::GameServices {

// A tagged logger of one package. The message may be absent (dropped).
class ILogger {
public:
    virtual ~ILogger() = default;
    // The levels this logger writes.
    virtual GameServices::LogLevel LogLevel() const = 0;
    virtual void Log(const std::optional<std::string>& log, GameServices::LogLevel level = LogLevel::Info) = 0;
};

}  // namespace Plinthar::GameServices
