/*
 * Runs one window's GUI step and keeps the begin and end calls balanced when a page or hook
 * throws. OnGUI wraps LayoutWindow, which runs the hooks around and inside the window; DrawPanel
 * adds an inner guard so that a failing page doesn't end the step. Each guard notes the open scope
 * depth first and closes back to it after a throw.
 */
#include "debugbox/legacy/WindowDelegate.h"

#include <exception>

#include "debugbox/DebugGui.h"
#include "debugbox/IDebugPanel.h"
#include "debugbox/legacy/LayoutOptions.h"
#include "engine/core/Debug.h"

namespace Pryglass::Box {
void WindowDelegate::OnGUI() {
    const auto depth = DebugGui::OpenScopes();
    try {
        LayoutWindow();
    } catch (...) {
        DebugGui::CloseScopes(depth);
        engine::Debug::LogException(std::current_exception());
    }
}

void WindowDelegate::LayoutWindow() {
    OnPreLayoutWindow();
    GuiWindow window;
    window.id = WindowId();
    window.rect = WindowRect;
    window.title = WindowTitle();
    window.framed = Framed();
    window.draggable = Draggable();
    window.customBackground = CustomBackground();
    // BeginWindow returns the rectangle after a drag; storing it makes the move last into the next
    // pass and lets OnPostLayoutWindow place things by it.
    WindowRect = DebugGui::BeginWindow(window);
    const auto depth = DebugGui::OpenScopes();
    try {
        OnWindow(window.id);
    } catch (...) {
        // Scopes opened inside the window close before the window itself does. The rethrow lets
        // OnGUI log the error, and OnPostLayoutWindow is skipped for this pass.
        DebugGui::CloseScopes(depth);
        DebugGui::EndWindow();
        throw;
    }
    DebugGui::EndWindow();
    OnPostLayoutWindow();
}

void WindowDelegate::UpdateWindowPosition(float x, float y) {
    WindowRect.x = x;
    WindowRect.y = y;
}

void WindowDelegate::ResizeWindow(engine::Vector2 size) {
    WindowRect.width = size.x;
    WindowRect.height = size.y;
}

void WindowDelegate::DrawPanel(IDebugPanel& panel) {
    const auto depth = DebugGui::OpenScopes();
    try {
        panel.OnDraw();
        // A draw that succeeds forgets the last error, so the same one is logged again if it comes
        // back later.
        lastError_.clear();
    } catch (...) {
        DebugGui::CloseScopes(depth);
        const auto error = std::current_exception();
        auto text = engine::Debug::DescribeException(error);
        // Once, not every frame: the console would fill with it.
        if (text != lastError_) {
            engine::Debug::LogError("[Pryglass] " + panel.Title() + ": " + text);
            lastError_ = std::move(text);
        }
    }
}

void WindowDelegate::DrawPanelPage(IDebugPanel& panel) {
    GuiOptions page;
    page.width = UsefulWidth;
    page.expandWidth = true;
    page.expandHeight = true;
    DebugGui::BeginVertical(page);
    DrawPanel(panel);
    DebugGui::EndVertical();
}

bool WindowDelegate::ButtonBelow(int id, const engine::Rect& rect, const std::string& text) {
    GuiWindow window;
    window.id = id;
    window.rect = rect;
    window.framed = false;
    window.draggable = false;
    DebugGui::BeginWindow(window);
    GuiOptions size;
    size.width = rect.width;
    size.height = rect.height;
    // Opaque: it sits over the game, outside the window's face.
    size.background = LayoutOptions::Glass;
    size.color = engine::Color{1, 1, 1, 1};
    const bool pressed = DebugGui::Button(text, size);
    DebugGui::EndWindow();
    return pressed;
}

}  // namespace Pryglass::Box
