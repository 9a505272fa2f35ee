#pragma once
#include <functional>
#include <string>

namespace engine {

// The player's start-up moments, in the order they come.
enum class RuntimeInitializeLoadType {
    AfterAssembliesLoaded = 0,  // the program's code is loaded
    BeforeSplashScreen = 1,
    BeforeSceneLoad = 2,        // before the first scene; the game's root starts after
};

const char* ToString(RuntimeInitializeLoadType type);

// Start-up hooks: code asks to run at one of the moments above, and the
// player runs each moment's hooks once, in registration order, before its
// first frame (Player::RunStartupHooks). A hook that throws is logged and the
// others still run. Main thread.
class RuntimeInitialize {
public:
    static void Register(RuntimeInitializeLoadType type, std::function<void()> hook);
    // Runs every moment that has not run yet, in order.
    static void RunAll();
    static bool HasRun();
    // No hooks, nothing run (tests).
    static void Reset();
};

}  // namespace engine
