#pragma once
#include <memory>
#include <string>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/MessageSlice.h"
#include "debugbox/MessageType.h"

namespace Pryglass {

// The debug box's face for the rest of the game. Main thread only.
class DebugBox {
public:
    // Opens panel T in a window of its own; true when it opened.
    template <typename T>
    static bool OpenUIPanel() {
        return DebugBoxToolKit::OpenUIPanel<T>();
    }

    // Shows `message` in an alert styled by `type`; returns at once.
    static void Alert(const std::string& message, MessageType type);
    // Shows `msg` in a dialog of its own with its buttons; returns at once.
    static void Message(std::shared_ptr<MessageSlice> msg);

    // Starts the box: its "Shrink" button above every window, which opens the
    // options panel, one window at a time (a second tap closes it). Stop
    // closes every window and removes the button. Both may repeat.
    static void Run();
    static void Stop();
    static bool IsRunning();
    // Closes the box's open windows.
    static void CloseDebugWindow();

    // Switches the console's cache and sets how many lines it keeps.
    static void SetLogCache(bool enable, int maxCacheSize);
};

}  // namespace Pryglass
