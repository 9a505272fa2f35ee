#include "core/corvelle/Cv.h"

#include <chrono>
#include <cmath>

#include "core/corvelle/CoreSetting.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

namespace Corvelle::Core {

std::string CoreSetting::ToString() const {
    return engine::Format("{0}: {1}", "LogLevel", Plinthar::GameServices::ToString(LogLevel));
}

CoreLogger::CoreLogger() : logger_(Tag, CoreSetting::LoadSettings()->LogLevel) {}

bool Cv::IsInnerIdentifier(std::string_view identifier) { return engine::Utf8::EndsWith(identifier, "inner"); }

bool Cv::IsInnerDebug() {
    static const bool inner = IsInnerIdentifier(engine::AppInfo::Identifier());
    return inner;
}

Plinthar::GameServices::ILogger& Cv::Logger() {
    static CoreLogger logger;
    return logger;
}

long long TimeUtil::TimeMilliseconds() {
    using namespace std::chrono;
    double ms = duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
    return static_cast<long long>(std::nearbyint(ms));  // the default rounding: to nearest, ties to even
}

}  // namespace Corvelle::Core
