#pragma once

namespace engine {
class CommandLine;
}

namespace Plinthar::Initializer {

// Hooks the package runtime's start-up into the player's start-up moments:
// the manifest once the code is loaded, the launcher before the splash
// screen, the generated registry before the first scene. Call it once, before
// the player's first frame; Player::RunStartupHooks then runs them.
class Startup {
public:
    static void Install();
    // The identifier of a debug build is the internal one unless the command
    // line names one.
    static void ApplyBuildIdentifier(const engine::CommandLine& options);
    // Hands each one-dash pair of the start-up arguments ("-mode d") to the
    // run-mode command source, as one command.
    static void SendStartupCommands();
    // True while a registered package is still starting.
    static bool AnyPackageStarting();
};

}  // namespace Plinthar::Initializer
