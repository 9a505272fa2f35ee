#pragma once
#include <string>

#include "engine/core/Math.h"

namespace Pryglass::Box {

class IDebugPanel;

// What every window of the immediate-mode box is: a rectangle of the 480 x
// 960 design space that lays itself out anew in every GUI pass, with hooks
// before, inside and after its window.
class WindowDelegate {
public:
    static constexpr float DesignWidth = 480;
    static constexpr float DesignHeight = 960;
    static constexpr float UsefulWidth = 460;

    virtual ~WindowDelegate() = default;

    // The window's rectangle; a height of 0 fits it to what it holds. A drag
    // moves it, and the pass gives it back.
    engine::Rect WindowRect;

    // One GUI step: OnPreLayoutWindow, the window with OnWindow inside,
    // OnPostLayoutWindow. What throws is logged and what it opened closed.
    void OnGUI();
    virtual void LayoutWindow();
    virtual int WindowId() const = 0;
    virtual std::string WindowTitle() const { return {}; }
    // Framed (the window style) or bare (a plain label's style: no face).
    virtual bool Framed() const { return true; }
    virtual bool Draggable() const { return true; }
    virtual bool CustomBackground() const { return false; }
    // While shown, touches do not reach the game.
    virtual bool InterceptTouchEvent() const { return true; }
    virtual void OnInitialized() {}
    virtual void OnPreLayoutWindow() {}
    virtual void OnWindow(int /*windowId*/) {}
    virtual void OnPostLayoutWindow() {}
    // Ends what the window holds (its pages); the host calls it as it
    // destroys the window.
    virtual void Dispose() {}

    void UpdateWindowPosition(float x, float y);
    void ResizeWindow(engine::Vector2 size);

protected:
    // Runs `panel`'s OnDraw. A throw is logged once for as long as the page
    // keeps throwing the same, and what the page left open is closed, so the
    // window around it stays whole.
    void DrawPanel(IDebugPanel& panel);
    // `panel` in a column of the window's useful width, as both windows
    // that show a page lay it out.
    void DrawPanelPage(IDebugPanel& panel);
    // A bare window of one button at `rect` (below a window, outside it).
    bool ButtonBelow(int id, const engine::Rect& rect, const std::string& text);

private:
    std::string lastError_;
};

}  // namespace Pryglass::Box
