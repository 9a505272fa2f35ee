#pragma once

namespace Plinthar::Initializer {

// What runs when the program's code is loaded: the main-thread context, the
// settings of every package, then every package in the fixed start-up order.
class Manifest {
public:
    static void Boost();
    // The generated settings providers, found by name; none registered means
    // every package starts from its default settings.
    static void RegisterSettings();
    // Logger, vibration, remote configuration, audio, analysis, attribution,
    // crash reporting, privacy, experiments, notifications, user-value
    // events, core events, tag events.
    static void RegisterPackages();
    // Marks the debug box's pages, which it would otherwise find by reflection.
    static void RegisterDebugPages();

    static constexpr const char* InjectionsType = "Plinthar.Settings.Injections,Plinthar.Settings.Generator";
};

// What runs before the splash screen: every package's automatic start.
class Launcher {
public:
    static void StartApplication();
    static void LaunchApplication() {}
};

}  // namespace Plinthar::Initializer
