#include "debugbox/DebugBoxToolKit.h"

#include <algorithm>

namespace Pryglass {
namespace {

struct State {
    std::vector<std::unique_ptr<WindowController>> windows;
    std::vector<AlertMessage> alerts;
};

State& S() {
    static State s;
    return s;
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

const std::vector<AlertMessage>& DebugBoxToolKit::Alerts() { return S().alerts; }

void DebugBoxToolKit::Reset() {
    auto windows = std::move(S().windows);
    S().windows.clear();
    windows.clear();
    S().alerts.clear();
}

}  // namespace Pryglass
