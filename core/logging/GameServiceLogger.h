#pragma once
#include <memory>
#include <string>

#include "core/logging/ILogger.h"

namespace Plinthar::GameServices {

// The package registry's own logger, tagged "[Game-Services]". Its mask is
// read once, when Default is first used, from GameServiceSettings.
class GameServiceLogger : public ILogger {
public:
    static std::shared_ptr<GameServiceLogger> Default();

    explicit GameServiceLogger(GameServices::LogLevel level) : level_(level) {}
    static constexpr const char* Tag = "[Game-Services]";

    GameServices::LogLevel LogLevel() const override { return level_; }
    void Log(const std::optional<std::string>& log, GameServices::LogLevel level = LogLevel::Info) override;

    // Forgets Default, so the next use reads the settings again (tests).
    static void Reset();

private:
    GameServices::LogLevel level_;
};

}  // namespace Plinthar::GameServices
