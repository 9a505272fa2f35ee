#pragma once
#include <string_view>

// The game's error log: the engine console at error level. Safe from any
// thread; never fails.
class TapDebug {
public:
    static void LogError(std::string_view message);
};
