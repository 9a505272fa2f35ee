#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "debugbox/IUIDebugPanel.h"
#include "debugbox/MessageController.h"
#include "debugbox/MessageSlice.h"
#include "debugbox/MessageType.h"
#include "debugbox/WindowController.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Pryglass {

class DebugController;

// An alert the box was asked to show.
struct AlertMessage {
    std::string message;
    MessageType type = MessageType::Info;
};

// What the box holds: the one box ("Pryglass"), the single windows above it
// and the dialogs ("AlertDialog") above those, all on the box's overlay, a
// canvas above the game's windows that outlives scene loads. Main thread only.
class DebugBoxToolKit {
public:
    static constexpr std::size_t kKeptAlerts = 100;

    // The box, none before Run or once destroyed.
    static DebugController* Debugger();
    // Makes the box (once) and moves its collapsed button by `position`.
    static void Run(engine::Vector2 position);
    // Destroys the box at once.
    static void DestroyBox();
    // The box forgets `box` when it is its own.
    static void Forget(const DebugController* box);

    // Opens a new window with a page made by T's parameterless constructor;
    // false when T is abstract or not a page. Each call opens a new window.
    template <typename T>
    static bool OpenUIPanel() {
        if constexpr (std::is_abstract_v<T> || !std::is_base_of_v<Box::IUIDebugPanel, T> ||
                      !std::is_default_constructible_v<T>) {
            return false;
        } else {
            std::unique_ptr<Box::IUIDebugPanel> panel = std::make_unique<T>();
            OpenWindow(std::move(panel));
            return true;
        }
    }

    // Keeps the alert (the newest 100), raises AlertRaised and opens a dialog.
    static void Alert(const std::string& message, MessageType type);
    // Opens a dialog over `slice` (none: "无提示消息" and no buttons).
    static void Message(std::shared_ptr<MessageSlice> slice);

    // The open single windows, oldest first (dialogs not among them).
    static std::vector<WindowController*> Windows();
    // The open dialogs, oldest first.
    static std::vector<MessageController*> Dialogs();
    // Closes a window or dialog, as its close button does.
    static void CloseWindow(const WindowController* window);
    static const std::vector<AlertMessage>& Alerts();
    // Raised with each alert as it is shown.
    static engine::Event<const AlertMessage&>& AlertRaised();
    // The slices of the open dialogs, oldest first; a slice shown twice is
    // listed twice.
    static std::vector<std::shared_ptr<MessageSlice>> Messages();
    // Closes the `index`th open dialog, as its close button does.
    static void CloseMessage(std::size_t index);
    // Closes every window and dialog and destroys the box.
    static void CloseAll();

    // The overlay's layers, made on first use: the box, its windows above,
    // the dialogs above those.
    static engine::RectTransform* Overlay();
    static engine::RectTransform* BoxLayer();
    static engine::RectTransform* WindowLayer();
    static engine::RectTransform* DialogLayer();

    // Closes everything and removes the overlay (tests).
    static void Reset();

private:
    static void OpenWindow(std::unique_ptr<Box::IUIDebugPanel> panel);
};

}  // namespace Pryglass
