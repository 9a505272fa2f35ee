#include "debugbox/MessageSlice.h"

namespace Pryglass {
namespace {

std::string MenuOrDefault(const std::string& menu) { return menu.empty() ? "确定" : menu; }

}  // namespace

MessageSlice::MessageSlice(MessageType type, std::string message, const std::string& menu,
                           std::function<void()> action)
    : type_(type), message_(std::move(message)) {
    actions_.emplace_back(MenuOrDefault(menu), std::move(action));
}

MessageSlice::MessageSlice(MessageType type, std::string message, const std::string& menu,
                           std::function<void(MessageSlice&)> action)
    : type_(type), message_(std::move(message)) {
    std::function<void()> entry;
    if (action) {
        entry = [this, action = std::move(action)] {
            // Closing may drop the box's hold on this slice while `action` runs.
            auto keep = weak_from_this().lock();
            action(*this);
        };
    }
    actions_.emplace_back(MenuOrDefault(menu), std::move(entry));
}

void MessageSlice::AddMenu(std::string menuText, std::function<void()> action) {
    actions_.emplace_back(std::move(menuText), std::move(action));
}

void MessageSlice::Close() {
    // A closing dialog may drop the last other owner of this slice.
    auto keep = weak_from_this().lock();
    closeEvent_.Invoke();
}

}  // namespace Pryglass
