#pragma once
#include <memory>

#include "analytics/AnalysisSetting.h"
#include "core/logging/ILogger.h"

namespace Corvelle::Analysis {

// The tagged loggers the analytics services share, at the levels of their
// platform settings: "Firebase" (the Firebase service, the instance-id fetch,
// crash keys), "Facebook" and "AppsFlyer" (the attribution back-end).
class PlatformLoggers {
public:
    static std::shared_ptr<Plinthar::GameServices::ILogger> Firebase();
    static std::shared_ptr<Plinthar::GameServices::ILogger> Facebook();
    static std::shared_ptr<Plinthar::GameServices::ILogger> AppsFlyer();
};

}  // namespace Corvelle::Analysis
