#pragma once
#include <string>

namespace Plinthar::Settings {

// The generated settings providers: the shipped settings of every package,
// registered in the settings store before the packages are made.
class Injections {
public:
    // Remote configuration, haptics, experiments, logger, notifications,
    // analysis, audio, then the game services.
    static void Inject();
    // Enters Inject in the type table, where start-up looks for it.
    static void Register();

    // The file beside the game's content that holds the service keys, which
    // are kept out of the code.
    static std::string ServiceKeysPath();
};

}  // namespace Plinthar::Settings
