#pragma once
#include <string>

#include "core/logging/LogLevel.h"
#include "core/settings/PreferenceSettings.h"

namespace Plinthar::GameServices {

// The registry's own settings: the back end, the store id, the registry
// logger's mask and the start-up arguments.
class GameServiceSettings : public PreferenceSettings<GameServiceSettings> {
public:
    std::string Domain;  // the back end's host name, without scheme
    std::string AppId;   // the app's numeric store identifier
    GameServices::LogLevel LogLevel = LogLevels::Default;
    std::string StartupArguments;  // the one-dash pairs of the command line, joined by spaces

    // An Apple build needs its store id.
    bool IsValid() const override;
    std::string ToString() const override;
};

}  // namespace Plinthar::GameServices
