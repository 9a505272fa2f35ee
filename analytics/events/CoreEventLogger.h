#pragma once
#include "analytics/events/ExtensionLogger.h"

namespace Corvelle::Analysis {

// The core-event extension's logger, shared by the extension and its records.
struct CoreEventLoggerTraits {
    static constexpr const char* kTag = "CoreEventExtension";
    static Plinthar::GameServices::LogLevel SettingsLevel();
};
using CoreEventLogger = ExtensionLogger<CoreEventLoggerTraits>;

}  // namespace Corvelle::Analysis
