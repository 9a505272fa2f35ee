#include "debugbox/DebugBoxToolKit.h"

#include <algorithm>
#include <cstdint>

namespace Pryglass {
namespace {

struct Dialog {
    std::uint64_t id;
    std::shared_ptr<MessageSlice> slice;
    engine::EventHandle closeHandler;
};

struct State {
    std::vector<std::unique_ptr<WindowController>> windows;
    std::vector<AlertMessage> alerts;
    std::vector<Dialog> dialogs;
    std::uint64_t nextDialog = 0;
};

State& S() {
    static State s;
    return s;
}

void CloseDialog(std::uint64_t id) {
    auto& dialogs = S().dialogs;
    auto it = std::find_if(dialogs.begin(), dialogs.end(), [&](const Dialog& d) { return d.id == id; });
    if (it == dialogs.end()) return;
    auto closing = std::move(*it);
    dialogs.erase(it);
    if (closing.slice) closing.slice->CloseEvent().Remove(closing.closeHandler);
}

}  // namespace

void DebugBoxToolKit::OpenWindow(std::unique_ptr<Box::IUIDebugPanel> panel) {
    auto window = std::make_unique<WindowController>();
    auto* raw = window.get();
    S().windows.push_back(std::move(window));
    raw->AttachPanel(std::move(panel));
}

void DebugBoxToolKit::Alert(const std::string& message, MessageType type) { S().alerts.push_back({message, type}); }

const std::vector<std::unique_ptr<WindowController>>& DebugBoxToolKit::Windows() { return S().windows; }

void DebugBoxToolKit::CloseWindow(const WindowController* window) {
    auto& windows = S().windows;
    auto it = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == window; });
    if (it == windows.end()) return;
    auto closing = std::move(*it);  // its panel's hooks may open or close other windows
    windows.erase(it);
}

void DebugBoxToolKit::Message(std::shared_ptr<MessageSlice> slice) {
    const auto id = ++S().nextDialog;
    engine::EventHandle handler = 0;
    if (slice) handler = slice->CloseEvent().Add([id] { CloseDialog(id); });
    S().dialogs.push_back({id, std::move(slice), handler});
}

const std::vector<AlertMessage>& DebugBoxToolKit::Alerts() { return S().alerts; }

std::vector<std::shared_ptr<MessageSlice>> DebugBoxToolKit::Messages() {
    std::vector<std::shared_ptr<MessageSlice>> slices;
    for (const auto& d : S().dialogs) slices.push_back(d.slice);
    return slices;
}

void DebugBoxToolKit::CloseMessage(std::size_t index) {
    if (index < S().dialogs.size()) CloseDialog(S().dialogs[index].id);
}

void DebugBoxToolKit::Reset() {
    auto windows = std::move(S().windows);
    S().windows.clear();
    windows.clear();
    S().alerts.clear();
    while (!S().dialogs.empty()) CloseDialog(S().dialogs.front().id);
}

}  // namespace Pryglass
