/*
 * Defines SettingsLevel here so that CoreEventLogger.h need not include the extension's header.
 */
#include "analytics/events/CoreEventLogger.h"

#include "analytics/events/CoreEventExtension.h"

namespace Corvelle::Analysis {

Plinthar::GameServices::LogLevel CoreEventLoggerTraits::SettingsLevel() {
    return CoreEventSetting::LoadSettings()->LogLevel();
}

}  // namespace Corvelle::Analysis
