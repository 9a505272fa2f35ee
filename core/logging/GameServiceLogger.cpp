/*
 * Creates the registry's logger on first use and passes on the lines whose level shares a bit with
 * its mask.
 */
#include "core/logging/GameServiceLogger.h"

#include <mutex>

#include "core/logging/LogUtils.h"
#include "core/settings/GameServiceSettings.h"

namespace Plinthar::GameServices {
namespace {

std::mutex gMutex;
std::shared_ptr<GameServiceLogger> gDefault;

}  // namespace

std::shared_ptr<GameServiceLogger> GameServiceLogger::Default() {
    {
        std::lock_guard lock(gMutex);
        if (gDefault) return gDefault;
    }
    // Read outside the lock: resolving the settings may itself log.
    auto made = std::make_shared<GameServiceLogger>(GameServiceSettings::LoadSettings()->LogLevel);
    // Two threads can both arrive here with a logger of their own. The first to lock installs its
    // logger; the other finds gDefault set, drops its own and returns the installed one.
    std::lock_guard lock(gMutex);
    if (!gDefault) gDefault = std::move(made);
    return gDefault;
}

void GameServiceLogger::Log(const std::optional<std::string>& log, GameServices::LogLevel level) {
    if (HasAny(level_, level)) LogUtils::Log(Tag, log, level);
}

// Loggers already handed out stay alive through their shared_ptr and keep the old mask.
void GameServiceLogger::Reset() {
    std::lock_guard lock(gMutex);
    gDefault.reset();
}

}  // namespace Plinthar::GameServices
