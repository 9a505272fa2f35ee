/*
 * Gives the tag logger the log level held in the tag-event settings.
 */
#include "analytics/events/UserTagEventLogger.h"

#include "analytics/events/TagEventExtension.h"

namespace Corvelle::Analysis {

Plinthar::GameServices::LogLevel UserTagEventLoggerTraits::SettingsLevel() {
    return TagEventSetting::LoadSettings()->LogLevel();
}

}  // namespace Corvelle::Analysis
