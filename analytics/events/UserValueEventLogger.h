#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/logging/ILogger.h"

namespace Corvelle::Analysis {

// The value reporter's logger, tagged "UserValueEventReporter", shared by its
// rules and collectors.
class UserValueEventLogger {
public:
    // Made by the extension with its settings' level.
    static void Provide(Plinthar::GameServices::LogLevel level);
    static std::shared_ptr<Plinthar::GameServices::ILogger> Shared();
    static bool Enabled(Plinthar::GameServices::LogLevel level);
    static void Log(const std::optional<std::string>& message,
                    Plinthar::GameServices::LogLevel level = Plinthar::GameServices::LogLevel::Info) {
        Shared()->Log(message, level);
    }
};

}  // namespace Corvelle::Analysis
