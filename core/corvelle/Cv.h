#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/logging/ILogger.h"
#include "core/logging/Logger.h"
#include "core/runtime/GameContext.h"

namespace Corvelle::Core {

// The framework's logger, tagged "Cv_CORE", at the level of CoreSetting.
class CoreLogger : public Plinthar::GameServices::ILogger {
public:
    CoreLogger();
    static constexpr const char* Tag = "Cv_CORE";
    Plinthar::GameServices::LogLevel LogLevel() const override { return logger_.LogLevel(); }
    void Log(const std::optional<std::string>& log,
             Plinthar::GameServices::LogLevel level = Plinthar::GameServices::LogLevel::Info) override {
        logger_.Log(log, level);
    }

private:
    Plinthar::GameServices::Logger logger_;
};

// The framework's one facade: package lookup and the framework's log.
class Cv {
public:
    // The application identifier ends with "inner"; fixed at first use.
    static bool IsInnerDebug();
    static bool IsInnerIdentifier(std::string_view identifier);

    static Plinthar::GameServices::ILogger& Logger();
    static void Log(const std::optional<std::string>& message,
                    Plinthar::GameServices::LogLevel level = Plinthar::GameServices::LogLevel::Info) {
        Logger().Log(message, level);
    }

    // GameContext::Resolve<T>, unchanged.
    template <typename T>
    static T* Resolve() {
        return Plinthar::GameServices::GameContext::Resolve<T>();
    }
};

// Unix time.
class TimeUtil {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC, rounded to the nearest,
    // ties to even.
    static long long TimeMilliseconds();
};

}  // namespace Corvelle::Core
