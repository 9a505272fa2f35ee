#pragma once
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace Plinthar::IO {

// The in-game console's side of the logger: raises the lines to listeners
// and, while the debug box keeps a log cache, pushes them there. Lines may
// come from the "Logger-Thread".
class VirtualLogCat {
public:
    static void Log(const std::string& tag, int priority, const std::string& message,
                    const std::optional<std::string>& stackTrace);
    // (priority, tag, message, stack trace), on the writing thread.
    static engine::Event<int, const std::string&, const std::string&, const std::optional<std::string>&>&
    OnMessageReceivedThreaded();
};

// The same for lines written to the Android log, which have no stack trace.
class LogHandler {
public:
    static void Call(int priority, const std::string& tag, const std::string& message);
    static engine::Event<int, const std::string&, const std::string&>& LogMessageReceived();
};

// A line to the Android log, then to LogHandler.
class LogCat {
public:
    static void Println(int priority, const std::string& tag, const std::string& message);
};

}  // namespace Plinthar::IO
