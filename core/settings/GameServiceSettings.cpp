/*
 * Checks and prints the registry's own settings; the text form holds the log level alone.
 */
#include "core/settings/GameServiceSettings.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Format.h"

namespace Plinthar::GameServices {

// An empty AppId passes on platforms other than iOS.
bool GameServiceSettings::IsValid() const {
    return !(engine::AppInfo::Platform() == engine::RuntimePlatform::IOS && AppId.empty());
}

std::string GameServiceSettings::ToString() const {
    return engine::Format("{0}: {1}", "LogLevel", GameServices::ToString(LogLevel));
}

}  // namespace Plinthar::GameServices
