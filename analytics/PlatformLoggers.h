#pragma once
#include <memory>

#include "analytics/AnalysisSetting.h"
#include "core/logging/ILogger.h"

namespace Corvelle::Analysis {

// The tagged loggers the analytics services share, at the levels of their
// platform settings.
class PlatformLoggers {
public:
    static std::shared_ptr<Plinthar::GameServices::ILogger> Firebase();
    static std::shared_ptr<Plinthar::GameServices::ILogger> AppsFlyer();
};

}  // namespace Corvelle::Analysis
