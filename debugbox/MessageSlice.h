#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debugbox/MessageType.h"
#include "engine/core/Event.h"

namespace Pryglass {

// One button of a dialog: its text and what it does (may be none).
struct MenuAction {
    MenuAction(std::string title, std::function<void()> action) : Title(std::move(title)), Action(std::move(action)) {}
    std::string Title;
    std::function<void()> Action;
};

// The model of one dialog: a styled message and its buttons in order. A
// button does not close the dialog by itself; its action closes it through
// Close(). Keep slices in a shared_ptr: the box holds them while shown.
class MessageSlice : public std::enable_shared_from_this<MessageSlice> {
public:
    // One button `menu` ("确定" when empty) running `action`.
    MessageSlice(MessageType type, std::string message, const std::string& menu, std::function<void()> action);
    // The same, but `action` is given this slice, so it can close the dialog.
    MessageSlice(MessageType type, std::string message, const std::string& menu,
                 std::function<void(MessageSlice&)> action);
    // The buttons' actions may refer to this very slice.
    MessageSlice(const MessageSlice&) = delete;
    MessageSlice& operator=(const MessageSlice&) = delete;

    MessageType Type() const { return type_; }
    const std::string& Message() const { return message_; }
    const std::vector<MenuAction>& Menus() const { return actions_; }

    void AddMenu(std::string menuText, std::function<void()> action);
    // Raises CloseEvent: every dialog showing this slice closes.
    void Close();
    engine::Event<>& CloseEvent() { return closeEvent_; }

private:
    MessageType type_;
    std::string message_;
    std::vector<MenuAction> actions_;
    engine::Event<> closeEvent_;
};

}  // namespace Pryglass
