#pragma once
#include "analytics/events/ExtensionLogger.h"

namespace Corvelle::Analysis {

// The value reporter's logger, shared by its rules and collectors.
struct UserValueEventLoggerTraits {
    static constexpr const char* kTag = "UserValueEventReporter";
    static Plinthar::GameServices::LogLevel SettingsLevel();
};
using UserValueEventLogger = ExtensionLogger<UserValueEventLoggerTraits>;

}  // namespace Corvelle::Analysis
