#pragma once
#include "analytics/events/ExtensionLogger.h"

namespace Corvelle::Analysis {

// The tag-event extension's logger, shared by its three tag handlers.
struct UserTagEventLoggerTraits {
    static constexpr const char* kTag = "TagEventExtension";
    static Plinthar::GameServices::LogLevel SettingsLevel();
};
using UserTagEventLogger = ExtensionLogger<UserTagEventLoggerTraits>;

}  // namespace Corvelle::Analysis
