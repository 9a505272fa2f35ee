/*
 * Builds each platform's logger from a fixed tag and the level in that platform's settings. The
 * settings are loaded on each call, and the platform's own setting object must be present, since
 * its level is read directly.
 */
#include "analytics/PlatformLoggers.h"

#include "core/logging/LogUtils.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogUtils;

std::shared_ptr<Plinthar::GameServices::ILogger> PlatformLoggers::Firebase() {
    return LogUtils::Provide("Firebase", AnalysisSetting::LoadSettings()->FirebaseSetting->LogLevel);
}

std::shared_ptr<Plinthar::GameServices::ILogger> PlatformLoggers::Facebook() {
    return LogUtils::Provide("Facebook", AnalysisSetting::LoadSettings()->FacebookSetting->LogLevel);
}

std::shared_ptr<Plinthar::GameServices::ILogger> PlatformLoggers::AppsFlyer() {
    return LogUtils::Provide("AppsFlyer", AnalysisSetting::LoadSettings()->AppsFlyerSetting->LogLevel);
}

}  // namespace Corvelle::Analysis
