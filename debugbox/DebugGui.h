#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/text/TextAnchor.h"

namespace Pryglass::Box {

// How one immediate-mode control is laid out and looks. Lengths are design
// pixels of the box's 480 x 960 space; "none" leaves the back end's choice.
struct GuiOptions {
    float width = -1;     // fixed width; none
    float height = -1;    // fixed height; none
    float minWidth = -1;  // none
    bool expandWidth = false;
    bool expandHeight = false;
    int fontSize = 0;  // 0: the skin's (14)
    std::optional<engine::Color> color{};     // the text's
    std::optional<engine::Color> background{};  // a button's face, a group's fill
    std::optional<engine::TextAnchor> alignment{};
    bool wrap = false;  // a label's text wraps at the control's width
    bool clip = false;  // text past the control's edge is cut
    // A column's or scroll view's frame ("box"); a scroll view's scroll
    // directions ("horizontal": sideways only).
    std::string style{};
    bool hideScrollbars = false;
};

// A window of one pass: where it is and how it looks. Rectangles are
// design pixels; a height of 0 fits the window to what it holds.
struct GuiWindow {
    int id = 0;
    engine::Rect rect{};
    std::string title{};  // empty: no title bar
    bool framed = true;  // false: no face, no border (a bare button)
    bool draggable = true;
    bool customBackground = false;  // the box's dark glass and white text
};

// What an immediate-mode back end does with the controls of a pass. A back
// end answers for the pass it is drawing: a button pressed in it returns
// true, a toggle the user flipped returns its new value. Controls with a
// rectangle are placed there, in the current window's (or scroll view's)
// content space; the others follow the layout of rows and columns.
class IDebugGui {
public:
    virtual ~IDebugGui() = default;

    virtual engine::Rect BeginWindow(const GuiWindow& window) = 0;
    virtual void EndWindow() = 0;
    // Focuses window `id` (its text field takes the keys) at its next
    // Begin; both bring it to the front.
    virtual void FocusWindow(int id) = 0;
    virtual void BringWindowToFront(int id) = 0;

    virtual void Label(const std::string& text, const GuiOptions& options) = 0;
    virtual void Label(const engine::Rect& rect, const std::string& text, const GuiOptions& options) = 0;
    // Text in a framed box (none: an empty box).
    virtual void Box(const std::string& text, const GuiOptions& options) = 0;
    virtual bool Button(const std::string& text, const GuiOptions& options) = 0;
    virtual bool Button(const engine::Rect& rect, const std::string& text, const GuiOptions& options) = 0;
    virtual bool Toggle(bool value, const std::string& text, const GuiOptions& options) = 0;
    // A row-wise grid of `texts`, `columns` a row; returns the selection.
    virtual int SelectionGrid(int selected, const std::vector<std::string>& texts, int columns,
                              const GuiOptions& options) = 0;
    // A one-line field; returns the text after this pass's typing.
    virtual std::string TextField(const std::string& text, const GuiOptions& options) = 0;
    virtual void Space(float pixels) = 0;
    // Takes what room is left along the current row or column.
    virtual void FlexibleSpace() = 0;
    virtual void BeginHorizontal(const GuiOptions& options) = 0;
    virtual void EndHorizontal() = 0;
    // A column; `style` "box" frames it.
    virtual void BeginVertical(const GuiOptions& options) = 0;
    virtual void EndVertical() = 0;
    // Returns the scroll position after this pass's scrolling.
    virtual engine::Vector2 BeginScrollView(engine::Vector2 position, const GuiOptions& options) = 0;
    virtual void EndScrollView() = 0;
    // Reserves a rectangle in the layout and returns where it is.
    virtual engine::Rect GetRect(float width, float height, const GuiOptions& options) = 0;
    // The part of the current scroll view's content that shows; none
    // outside a scroll view.
    virtual std::optional<engine::Rect> VisibleRect() = 0;
    // Whether the left button (or a finger) went down inside `rect` in this
    // pass, over nothing drawn above it.
    virtual bool PressedIn(const engine::Rect& rect) = 0;
    // Whether `key` went down in this pass and no text field took it.
    virtual bool KeyPressed(engine::KeyCode key) = 0;

    // How many windows, rows, columns and scroll views are open, and
    // closing them down to `depth`: a page that threw mid-pass leaves the
    // pass balanced.
    virtual std::size_t OpenScopes() const = 0;
    virtual void CloseScopes(std::size_t depth) = 0;
};

// The face IDebugPanel::OnDraw draws through: every call goes to the back
// end that is drawing the current pass. Outside a pass (no back end) nothing
// is drawn and nothing is pressed. Main thread only.
class DebugGui {
public:
    static engine::Rect BeginWindow(const GuiWindow& window);
    static void EndWindow();
    static void FocusWindow(int id);
    static void BringWindowToFront(int id);

    static void Label(const std::string& text, const GuiOptions& options = {});
    static void Label(const engine::Rect& rect, const std::string& text, const GuiOptions& options = {});
    static void Box(const std::string& text, const GuiOptions& options = {});
    static bool Button(const std::string& text, const GuiOptions& options = {});
    static bool Button(const engine::Rect& rect, const std::string& text, const GuiOptions& options = {});
    static bool Toggle(bool value, const std::string& text, const GuiOptions& options = {});
    static int SelectionGrid(int selected, const std::vector<std::string>& texts, int columns,
                             const GuiOptions& options = {});
    static std::string TextField(const std::string& text, const GuiOptions& options = {});
    static void Space(float pixels);
    static void FlexibleSpace();
    static void BeginHorizontal(const GuiOptions& options = {});
    static void EndHorizontal();
    static void BeginVertical(const std::string& style = {});
    static void BeginVertical(const GuiOptions& options);
    static void EndVertical();
    static engine::Vector2 BeginScrollView(engine::Vector2 position, const GuiOptions& options = {});
    static void EndScrollView();
    static engine::Rect GetRect(float width, float height, const GuiOptions& options = {});
    static std::optional<engine::Rect> VisibleRect();
    static bool PressedIn(const engine::Rect& rect);
    static bool KeyPressed(engine::KeyCode key);
    static std::size_t OpenScopes();
    static void CloseScopes(std::size_t depth);
    // The system clipboard.
    static void SetClipboard(const std::string& text);

    static IDebugGui* Backend();
    // Makes `backend` draw from now on (none: nothing draws); returns the
    // one before, so a pass can put it back.
    static IDebugGui* SetBackend(IDebugGui* backend);
};

// The text a control shows: what comes before "##" (the rest names it).
std::string ShownText(const std::string& text);
// The name a script clicks a control by: what follows "##", else its text.
std::string ControlName(const std::string& text);
// `text` cut between characters, with "…", past `limit` of them (0: never).
std::string Ellipsize(const std::string& text, int limit);

}  // namespace Pryglass::Box
