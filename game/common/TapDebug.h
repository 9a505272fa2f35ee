#pragma once
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace engine {
class Object;
}

// The game's log facade over the engine console: nothing is filtered,
// flagged or stamped. Safe from any thread; never fails. The context an
// engine log call takes is accepted and not written.
class TapDebug {
public:
    static void Log(std::string_view message);
    // With a context it logs at error level, as the game always has.
    static void Log(std::string_view message, const engine::Object* context);
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        engine::Debug::Log(engine::Format(format, args...));
    }
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const engine::Object* context);
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        engine::Debug::LogError(engine::Format(format, args...));
    }
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, const engine::Object* context);
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        engine::Debug::LogWarning(engine::Format(format, args...));
    }
};
