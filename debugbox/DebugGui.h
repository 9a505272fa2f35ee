#pragma once
#include <string>

#include "engine/core/Math.h"

namespace Pryglass::Box {

// How one immediate-mode control is laid out.
struct GuiOptions {
    float width = -1;  // fixed width in the box's design pixels; none
    bool expandWidth = false;
};

// What an immediate-mode back end does with the controls of a pass. A back
// end answers for the pass it is drawing: a button pressed in it returns
// true, a toggle the user flipped returns its new value.
class IDebugGui {
public:
    virtual ~IDebugGui() = default;
    virtual void Label(const std::string& text, const GuiOptions& options) = 0;
    // Text in a framed box.
    virtual void Box(const std::string& text, const GuiOptions& options) = 0;
    virtual bool Button(const std::string& text, const GuiOptions& options) = 0;
    virtual bool Toggle(bool value, const std::string& text, const GuiOptions& options) = 0;
    virtual void Space(float pixels) = 0;
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
    // A column; `style` "box" frames it.
    virtual void BeginVertical(const std::string& style) = 0;
    virtual void EndVertical() = 0;
    // Returns the scroll position after this pass's scrolling.
    virtual engine::Vector2 BeginScrollView(engine::Vector2 position, const GuiOptions& options) = 0;
    virtual void EndScrollView() = 0;
};

// The face IDebugPanel::OnDraw draws through: every call goes to the back
// end that is drawing the current pass. Outside a pass (no back end) nothing
// is drawn and nothing is pressed. Main thread only.
class DebugGui {
public:
    static void Label(const std::string& text, const GuiOptions& options = {});
    static void Box(const std::string& text, const GuiOptions& options = {});
    static bool Button(const std::string& text, const GuiOptions& options = {});
    static bool Toggle(bool value, const std::string& text, const GuiOptions& options = {});
    static void Space(float pixels);
    static void BeginHorizontal();
    static void EndHorizontal();
    static void BeginVertical(const std::string& style = {});
    static void EndVertical();
    static engine::Vector2 BeginScrollView(engine::Vector2 position, const GuiOptions& options = {});
    static void EndScrollView();

    static IDebugGui* Backend();
    // Makes `backend` draw from now on (none: nothing draws); returns the
    // one before, so a pass can put it back.
    static IDebugGui* SetBackend(IDebugGui* backend);
};

}  // namespace Pryglass::Box
