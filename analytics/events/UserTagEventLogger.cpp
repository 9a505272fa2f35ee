#include "analytics/events/UserTagEventLogger.h"

#include "analytics/events/TagEventExtension.h"
#include "core/logging/LogUtils.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;

namespace {
std::shared_ptr<Plinthar::GameServices::ILogger>& Held() {
    static std::shared_ptr<Plinthar::GameServices::ILogger> logger;
    return logger;
}
}  // namespace

void UserTagEventLogger::Provide(LogLevel level) {
    Held() = Plinthar::GameServices::LogUtils::Provide("TagEventExtension", level);
}

std::shared_ptr<Plinthar::GameServices::ILogger> UserTagEventLogger::Shared() {
    if (!Held()) Provide(TagEventSetting::LoadSettings()->LogLevel());
    return Held();
}

bool UserTagEventLogger::Enabled(LogLevel level) {
    return (static_cast<int>(Shared()->LogLevel()) & static_cast<int>(level)) != 0;
}

}  // namespace Corvelle::Analysis
