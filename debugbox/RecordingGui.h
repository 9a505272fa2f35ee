#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "debugbox/DebugGui.h"

namespace Pryglass::Box {

class IDebugPanel;

// An immediate-mode back end that draws nothing and keeps the controls of
// its last pass, in order, so a check can read what a panel drew; a press
// lands on the control at the same place in the next pass, as a finger on
// a drawn button would. It lays nothing out: a reserved rectangle starts at
// the origin, and a scroll view shows its given height from its position.
class RecordingGui : public IDebugGui {
public:
    enum class Kind {
        Label,
        Box,
        Button,
        Toggle,
        SelectionGrid,
        TextField,
        Space,
        FlexibleSpace,
        BeginHorizontal,
        EndHorizontal,
        BeginVertical,
        EndVertical,
        BeginScrollView,
        EndScrollView,
        Rect,
        BeginWindow,
        EndWindow
    };
    struct Control {
        Kind kind = Kind::Label;
        // A label's, box's, button's, toggle's or field's text; a column's
        // style; a window's title.
        std::string text{};
        GuiOptions options{};
        bool value = false;   // a toggle's value as drawn
        int depth = 0;        // how many windows, rows, columns and scroll views it sits in
        engine::Rect rect{};  // a window's or placed control's rectangle; a scroll view's position
        bool placed = false;  // drawn at `rect` rather than in the flow
        GuiWindow window{};   // a window's
        std::vector<std::string> texts{};  // a grid's cells
        int selected = -1;               // a grid's selection as drawn
        int columns = 0;                 // a grid's
    };

    // One pass of `panel`'s OnDraw with this back end; the back end drawing
    // before is put back afterwards.
    void Draw(IDebugPanel& panel);
    // One pass of `draw` (a host's windows) with this back end.
    void Pass(const std::function<void()>& draw);
    const std::vector<Control>& Controls() const { return controls_; }

    // Where the `nth` control of `kind` with `text` is in the last pass.
    std::optional<std::size_t> Find(Kind kind, const std::string& text, int nth = 0) const;
    // The texts of the last pass's controls of `kind`, in order.
    std::vector<std::string> Texts(Kind kind) const;
    // The windows of the last pass, in drawing order.
    std::vector<GuiWindow> Windows() const;
    // Presses control `index` of the last pass: in the next pass that
    // button returns true, or that toggle its flipped value; a grid chooses
    // `cell`.
    void Press(std::size_t index, int cell = 0);
    // In the next pass the field `index` returns `text`.
    void Type(std::size_t index, std::string text);
    // In the next pass the pointer goes down at `point` (content space).
    void PressAt(engine::Vector2 point);
    // In the next pass `key` is pressed.
    void PushKey(engine::KeyCode key);
    // Finds, presses and draws `panel` again; false when the control was not
    // drawn (nothing is pressed then).
    bool Click(IDebugPanel& panel, Kind kind, const std::string& text, int nth = 0);

    engine::Rect BeginWindow(const GuiWindow& window) override;
    void EndWindow() override;
    void FocusWindow(int id) override;
    void BringWindowToFront(int id) override;
    // The windows asked to the front, in order, since the last call.
    std::vector<int> TakeFronted();

    void Label(const std::string& text, const GuiOptions& options) override;
    void Label(const engine::Rect& rect, const std::string& text, const GuiOptions& options) override;
    void Box(const std::string& text, const GuiOptions& options) override;
    bool Button(const std::string& text, const GuiOptions& options) override;
    bool Button(const engine::Rect& rect, const std::string& text, const GuiOptions& options) override;
    bool Toggle(bool value, const std::string& text, const GuiOptions& options) override;
    int SelectionGrid(int selected, const std::vector<std::string>& texts, int columns,
                      const GuiOptions& options) override;
    std::string TextField(const std::string& text, const GuiOptions& options) override;
    void Space(float pixels) override;
    void FlexibleSpace() override;
    void BeginHorizontal(const GuiOptions& options) override;
    void EndHorizontal() override;
    void BeginVertical(const GuiOptions& options) override;
    void EndVertical() override;
    engine::Vector2 BeginScrollView(engine::Vector2 position, const GuiOptions& options) override;
    void EndScrollView() override;
    engine::Rect GetRect(float width, float height, const GuiOptions& options) override;
    std::optional<engine::Rect> VisibleRect() override;
    bool PressedIn(const engine::Rect& rect) override;
    bool KeyPressed(engine::KeyCode key) override;
    std::size_t OpenScopes() const override { return open_.size(); }
    void CloseScopes(std::size_t depth) override;

private:
    // Records a control; true when it is the pressed one.
    bool Add(Control control);

    std::vector<Control> controls_;
    std::optional<Control> pressed_;
    std::size_t pressedIndex_ = 0;
    int pressedCell_ = 0;
    std::optional<std::string> typed_;
    std::optional<engine::Vector2> pressAt_, passPressAt_;
    std::vector<engine::KeyCode> keys_, passKeys_;
    std::vector<engine::Rect> views_;  // the open scroll views' visible parts
    std::vector<int> fronted_;
    std::vector<Kind> open_;  // what each open scope's end is
    int depth_ = 0;
};

}  // namespace Pryglass::Box
