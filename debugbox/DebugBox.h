#pragma once
#include <functional>
#include <memory>
#include <string>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/MessageSlice.h"
#include "debugbox/MessageType.h"
#include "debugbox/legacy/ObsoleteDebugBox.h"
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

    // The immediate-mode box: its frame-rate button and the page menu
    // behind it.
    static void RunLegacy();
    // Opens immediate-mode page T in a window of its own, or brings the one
    // open to the front; false when T is no page or the box is off.
    template <typename T>
    static bool OpenPanel() {
        if (!Allowed("OpenPanel")) return false;
        return Box::ObsoleteDebugBox::OpenPanel<T>();
    }
    // Closes the immediate-mode box's window of type T (a single window's
    // type throws: CloseSingleWindow is for those).
    template <typename T>
    static void CloseWindow() {
        Box::ObsoleteDebugBox::CloseWindow<T>();
    }
    // Closes the window showing immediate-mode page T.
    template <typename T>
    static void CloseSingleWindow() {
        Box::ObsoleteDebugBox::CloseSingleWindow<T>();
    }
    // Which box a start-up opens: the immediate-mode one when asked for
    // ("-debugbox legacy"), else the panel-based one.
    static void SetLegacyPreferred(bool legacy);
    static bool LegacyPreferred();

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
    // Destroys both boxes and closes every window and dialog.
    static void Stop();
    static bool IsRunning();

    // Switches the console's cache and sets how many lines it keeps.
    static void SetLogCache(bool enable, int maxCacheSize);
};

}  // namespace Pryglass
