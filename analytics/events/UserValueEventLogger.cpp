/*
 * Gives the value reporter's logger the log level held in its settings.
 */
#include "analytics/events/UserValueEventLogger.h"

#include "analytics/events/UserValueEventReporter.h"

namespace Corvelle::Analysis {

Plinthar::GameServices::LogLevel UserValueEventLoggerTraits::SettingsLevel() {
    return UserValueEventSetting::LoadSettings()->LogLevel();
}

}  // namespace Corvelle::Analysis
