#include "analytics/events/CoreEventLogger.h"

#include "analytics/events/CoreEventExtension.h"
#include "core/logging/LogUtils.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;

namespace {
std::shared_ptr<Plinthar::GameServices::ILogger>& Held() {
    static std::shared_ptr<Plinthar::GameServices::ILogger> logger;
    return logger;
}
}  // namespace

void CoreEventLogger::Provide(LogLevel level) {
    Held() = Plinthar::GameServices::LogUtils::Provide("CoreEventExtension", level);
}

std::shared_ptr<Plinthar::GameServices::ILogger> CoreEventLogger::Shared() {
    if (!Held()) Provide(CoreEventSetting::LoadSettings()->LogLevel());
    return Held();
}

Plinthar::GameServices::ILogger& CoreEventLogger::Logger() { return *Shared(); }

bool CoreEventLogger::Enabled(LogLevel level) {
    return (static_cast<int>(Logger().LogLevel()) & static_cast<int>(level)) != 0;
}

}  // namespace Corvelle::Analysis
