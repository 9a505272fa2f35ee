#pragma once
#include <functional>
#include <string>

namespace platform::native {

// Stands in for the native "runtime" library's command source: the app hands
// it a handler once (SetHandles), and the native side sends short commands
// ("-mode s") to it. Here the start-up sends the command line's one-dash
// pairs, and tests send their own.
class RuntimeHandles {
public:
    using Handler = std::function<bool(const std::string& command)>;

    // Replaces the handler; an empty one removes it.
    static void SetHandles(Handler handler);
    static bool HasHandler();
    // What the native side does: hands `command` to the handler. False
    // (unhandled) when there is none.
    static bool Send(const std::string& command);
};

}  // namespace platform::native
