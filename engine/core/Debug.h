#pragma once
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The engine console. Every line goes to the registered listeners (the
// in-game console, tests) and, unless muted, to stderr. Safe from any thread.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& e);
    static void LogException(std::exception_ptr e);
    static void Write(LogType type, std::string_view message);

    using Listener = std::function<void(LogType, const std::string&)>;
    static EventHandle AddListener(Listener listener);
    static void RemoveListener(EventHandle handle);

    // Stops echoing to stderr (listeners still hear everything).
    static void SetEcho(bool echo);
    static bool Echo();

    static std::string_view TypeName(LogType type);
    static std::string DescribeException(std::exception_ptr e);
};

}  // namespace engine
