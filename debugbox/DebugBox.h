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

    // Switches the console's cache and sets how many lines it keeps.
    static void SetLogCache(bool enable, int maxCacheSize);
};

}  // namespace Pryglass
