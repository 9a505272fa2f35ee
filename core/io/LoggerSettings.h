#pragma once
#include <memory>
#include <string>

#include "core/io/LogBuilder.h"
#include "core/io/LogEnvironment.h"
#include "core/settings/PreferenceSettings.h"

namespace Plinthar::IO {

// The logger package's settings: a printer builder per platform, the builds
// it writes in, the lowest priority written, the console cache size and
// whether lines are written on the "Logger-Thread".
class LoggerSettings : public GameServices::PreferenceSettings<LoggerSettings> {
public:
    std::shared_ptr<LogBuilder> AndroidBuilder;
    std::shared_ptr<LogBuilder> AppleBuilder;
    std::shared_ptr<LogBuilder> EditorBuilder;
    LogEnvironment Environment = LogEnvironment::Debug;
    bool Enable = true;
    int LogLevel = 2;
    int MaxCacheSize = 10000;
    bool IsAsyncMode = false;

    std::string ToString() const override;
};

}  // namespace Plinthar::IO
