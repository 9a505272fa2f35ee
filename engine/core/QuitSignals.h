#pragma once

namespace engine {

// SIGTERM, SIGINT and SIGHUP as a request to quit: the handler only notes
// the signal; the frame loop and the input script look between frames and
// between commands, and the player then leaves as a phone's app is left
// (focus, pause, which saves, then quit). Repeats change nothing: tools
// such as timeout send their signal to the process and to its group.
class QuitSignals {
public:
    static void Install();
    // The handlers go, a signal noted is forgotten (tests).
    static void Uninstall();
    static bool Received();
};

}  // namespace engine
