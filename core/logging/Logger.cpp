/*
 * Forwards a line to LogUtils when its level shares a bit with the mask; a None mask silences it.
 */
#include "core/logging/Logger.h"

#include "core/logging/LogUtils.h"

namespace Plinthar::GameServices {

void Logger::Log(const std::optional<std::string>& log, GameServices::LogLevel level) {
    if (HasAny(level_, level)) LogUtils::Log(tag_, log, level);
}

}  // namespace Plinthar::GameServices
