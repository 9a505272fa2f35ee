#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/logging/ILogger.h"

namespace Corvelle::Analysis {

// The core-event extension's logger, tagged "CoreEventExtension", shared by
// the extension and its records.
class CoreEventLogger {
public:
    // Made by the extension with its settings' level.
    static void Provide(Plinthar::GameServices::LogLevel level);
    // The provided logger; before that, one at the settings' level.
    static Plinthar::GameServices::ILogger& Logger();
    static std::shared_ptr<Plinthar::GameServices::ILogger> Shared();
    static bool Enabled(Plinthar::GameServices::LogLevel level);
    static void Log(const std::optional<std::string>& message,
                    Plinthar::GameServices::LogLevel level = Plinthar::GameServices::LogLevel::Info) {
        Logger().Log(message, level);
    }
};

}  // namespace Corvelle::Analysis
