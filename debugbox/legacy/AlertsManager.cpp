#include "debugbox/legacy/AlertsManager.h"

#include <algorithm>
#include <cctype>

#include "debugbox/DebugGui.h"
#include "debugbox/legacy/ObsoleteDebugBox.h"
#include "debugbox/legacy/WindowDelegate.h"
#include "engine/core/Time.h"

namespace Pryglass::Box {

AlertsManager::~AlertsManager() {
    for (auto& [slice, handle] : closeHandles_) {
        if (auto open = slice.lock()) open->CloseEvent().Remove(handle);
    }
}

engine::Color AlertsManager::ColorOf(MessageType type) {
    switch (type) {
        case MessageType::Error: return {1, 0, 0, 1};
        case MessageType::Warning: return {1, 0.92156863f, 0.015686275f, 1};
        case MessageType::Info:
        case MessageType::None: break;
    }
    return {1, 1, 1, 1};
}

void AlertsManager::ShowAlert(const std::string& message, MessageType type) {
    if (std::all_of(message.begin(), message.end(), [](unsigned char c) { return std::isspace(c); })) return;
    ShowAlert(std::make_shared<MessageSlice>(type, message, "", std::function<void()>{}));
}

void AlertsManager::ShowAlert(std::shared_ptr<MessageSlice> slice) {
    if (!slice) return;
    // A slice closed from elsewhere (its own action, another dialog) is
    // not shown any more.
    const MessageSlice* raw = slice.get();
    auto handle = slice->CloseEvent().Add([this, raw] { Forget(raw); });
    closeHandles_.emplace_back(slice, handle);
    messages_.push_back(std::move(slice));
    _show = true;
}

void AlertsManager::Forget(const MessageSlice* slice) {
    std::erase_if(messages_, [slice](const auto& m) { return m.get() == slice; });
}

void AlertsManager::DrawAlertMessage(WindowDelegate& window) {
    if (messages_.empty()) {
        _show = false;
        if (auto* host = ObsoleteDebugBox::Instance()) host->DestroyWindow(&window);
        return;
    }
    if (engine::Time::RealtimeSinceStartup() - _lastClosedTime < kPause) return;
    GuiWindow frame;
    frame.id = StartWindowId;
    frame.rect = _alertRect;
    frame.title = "提示";
    const auto top = messages_.back();
    _alertRect = DebugGui::BeginWindow(frame);
    DebugGui::BringWindowToFront(StartWindowId);
    GuiOptions text;
    text.color = ColorOf(top->Type());
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.fontSize = 14;
    text.width = _alertRect.width - 20;  // within the window's padding
    text.wrap = true;
    DebugGui::Space(5);
    DebugGui::Label(top->Message(), text);
    DebugGui::FlexibleSpace();
    int pressed = -1;
    DebugGui::BeginHorizontal();
    const auto& menus = top->Menus();
    for (std::size_t i = 0; i < menus.size(); ++i) {
        if (DebugGui::Button(menus[i].Title)) pressed = static_cast<int>(i);
    }
    DebugGui::EndHorizontal();
    DebugGui::EndWindow();
    if (pressed < 0) return;
    std::function<void()> action = menus[static_cast<std::size_t>(pressed)].Action;
    Forget(top.get());
    if (action) action();
    _lastClosedTime = engine::Time::RealtimeSinceStartup();
    _show = !messages_.empty();
}

}  // namespace Pryglass::Box
