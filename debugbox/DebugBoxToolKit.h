#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "debugbox/IUIDebugPanel.h"
#include "debugbox/MessageSlice.h"
#include "debugbox/MessageType.h"
#include "debugbox/WindowController.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Pryglass {

// An alert the box was asked to show.
struct AlertMessage {
    std::string message;
    MessageType type = MessageType::Info;
};

// What the debug box holds: its single-panel windows, its alerts and its
// open dialogs. Main thread only.
class DebugBoxToolKit {
public:
    // Opens a new window with a panel made by T's parameterless constructor;
    // false when T is abstract or not a panel. Each call opens a new window.
    template <typename T>
    static bool OpenUIPanel() {
        if constexpr (std::is_abstract_v<T> || !std::is_base_of_v<Box::IUIDebugPanel, T> ||
                      !std::is_default_constructible_v<T>) {
            return false;
        } else {
            OpenWindow(std::make_unique<T>());
            return true;
        }
    }

    static void Alert(const std::string& message, MessageType type);
    // Opens a dialog over `slice` (none: a dialog with no message and no
    // buttons); it stays open until the slice is closed or CloseMessage.
    static void Message(std::shared_ptr<MessageSlice> slice);

    static const std::vector<std::unique_ptr<WindowController>>& Windows();
    // Closes the window (the panel is disabled, then destroyed).
    static void CloseWindow(const WindowController* window);
    static const std::vector<AlertMessage>& Alerts();
    // Raised with each alert as it is shown.
    static engine::Event<const AlertMessage&>& AlertRaised();
    // The slices of the open dialogs, oldest first; a slice shown twice is
    // listed twice.
    static std::vector<std::shared_ptr<MessageSlice>> Messages();
    // Closes the `index`th open dialog, as its close button does.
    static void CloseMessage(std::size_t index);

    // Where the windows go: a layer of the box's overlay, a canvas drawn
    // above the game's, made on first use.
    static engine::Transform* WindowLayer();
    // The box's button above every window, made or removed; `onClick` runs on
    // a tap. Shown is none once removed.
    static void ShowShrink(bool show, std::function<void()> onClick = {});
    static engine::GameObject* Shrink();

    // Closes everything and removes the overlay (tests).
    static void Reset();

private:
    static void OpenWindow(std::unique_ptr<Box::IUIDebugPanel> panel);
};

}  // namespace Pryglass
