#pragma once
#include <functional>
#include <memory>
#include <string>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/MessageSlice.h"
#include "debugbox/MessageType.h"
#include "engine/core/Math.h"

namespace Pryglass {

// The debug box's face for the rest of the game. Main thread only.
//
// The box is for developers and testers only: start-up installs a predicate
// (not a store build) and while it says no, Run, OpenUIPanel, Alert,
// Message and SetLogCache(true, ...) refuse with one log line, so a store
// build shows nothing and caches nothing. Without a predicate all is open.
class DebugBox {
public:
    static void SetAvailability(std::function<bool()> available);
    // Whether the box may open; logs that `operation` was refused when not.
    static bool Allowed(const char* operation);

    // Opens page T in a window of its own; true when it opened.
    template <typename T>
    static bool OpenUIPanel() {
        if (!Allowed("OpenUIPanel")) return false;
        return DebugBoxToolKit::OpenUIPanel<T>();
    }

    // Shows `message` in an alert styled by `type`; returns at once.
    static void Alert(const std::string& message, MessageType type);
    // Shows `msg` in a dialog of its own with its buttons; returns at once.
    static void Message(std::shared_ptr<MessageSlice> msg);

    // Makes the box ("Shrink", which a tap expands) or, when it exists,
    // moves its collapsed button by `position`.
    static void Run();
    static void Run(engine::Vector2 position);
    // Collapses the box.
    static void Back();
    static void BackDebugWindow();
    // Destroys the box.
    static void CloseDebugWindow();
    // The box forgets its controller (called as it is destroyed).
    static void OnDestroy();
    // Destroys the box and closes every window and dialog.
    static void Stop();
    static bool IsRunning();

    // Switches the console's cache and sets how many lines it keeps.
    static void SetLogCache(bool enable, int maxCacheSize);
};

}  // namespace Pryglass
