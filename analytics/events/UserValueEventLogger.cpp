#include "analytics/events/UserValueEventLogger.h"

#include "analytics/events/UserValueEventReporter.h"
#include "core/logging/LogUtils.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;

namespace {
std::shared_ptr<Plinthar::GameServices::ILogger>& Held() {
    static std::shared_ptr<Plinthar::GameServices::ILogger> logger;
    return logger;
}
}  // namespace

void UserValueEventLogger::Provide(LogLevel level) {
    Held() = Plinthar::GameServices::LogUtils::Provide("UserValueEventReporter", level);
}

std::shared_ptr<Plinthar::GameServices::ILogger> UserValueEventLogger::Shared() {
    if (!Held()) Provide(UserValueEventSetting::LoadSettings()->LogLevel());
    return Held();
}

bool UserValueEventLogger::Enabled(LogLevel level) {
    return (static_cast<int>(Shared()->LogLevel()) & static_cast<int>(level)) != 0;
}

}  // namespace Corvelle::Analysis
