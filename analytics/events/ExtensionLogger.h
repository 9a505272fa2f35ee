#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/logging/ILogger.h"
#include "core/logging/LogUtils.h"

namespace Corvelle::Analysis {

// An event extension's logger, tagged with the extension's name and shared by
// the extension and its parts. `Traits` gives the tag (`kTag`) and the level
// of the extension's settings (`SettingsLevel()`, defined beside the
// extension so this header needs none of it).
template <class Traits>
class ExtensionLogger {
public:
    // Made by the extension with its settings' level.
    static void Provide(Plinthar::GameServices::LogLevel level) {
        Held() = Plinthar::GameServices::LogUtils::Provide(Traits::kTag, level);
    }
    // The provided logger; before that, one at the settings' level.
    static std::shared_ptr<Plinthar::GameServices::ILogger> Shared() {
        if (!Held()) Provide(Traits::SettingsLevel());
        return Held();
    }
    static Plinthar::GameServices::ILogger& Logger() { return *Shared(); }
    static bool Enabled(Plinthar::GameServices::LogLevel level) {
        return (static_cast<int>(Logger().LogLevel()) & static_cast<int>(level)) != 0;
    }
    static void Log(const std::optional<std::string>& message,
                    Plinthar::GameServices::LogLevel level = Plinthar::GameServices::LogLevel::Info) {
        Logger().Log(message, level);
    }

private:
    static std::shared_ptr<Plinthar::GameServices::ILogger>& Held() {
        static std::shared_ptr<Plinthar::GameServices::ILogger> logger;
        return logger;
    }
};

}  // namespace Corvelle::Analysis
