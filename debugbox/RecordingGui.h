#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "debugbox/DebugGui.h"

namespace Pryglass::Box {

class IDebugPanel;

// An immediate-mode back end that draws nothing and keeps the controls of
// its last pass, in order, so a check can read what a panel drew; a press
// lands on the control at the same place in the next pass, as a finger on
// a drawn button would.
class RecordingGui : public IDebugGui {
public:
    enum class Kind {
        Label,
        Box,
        Button,
        Toggle,
        Space,
        BeginHorizontal,
        EndHorizontal,
        BeginVertical,
        EndVertical,
        BeginScrollView,
        EndScrollView
    };
    struct Control {
        Kind kind = Kind::Label;
        std::string text;  // a label's, box's, button's or toggle's text; a column's style
        GuiOptions options;
        bool value = false;  // a toggle's value as drawn
        int depth = 0;       // how many rows, columns and scroll views it sits in
    };

    // One pass of `panel`'s OnDraw with this back end; the back end drawing
    // before is put back afterwards.
    void Draw(IDebugPanel& panel);
    const std::vector<Control>& Controls() const { return controls_; }

    // Where the `nth` control of `kind` with `text` is in the last pass.
    std::optional<std::size_t> Find(Kind kind, const std::string& text, int nth = 0) const;
    // The texts of the last pass's controls of `kind`, in order.
    std::vector<std::string> Texts(Kind kind) const;
    // Presses control `index` of the last pass: in the next pass that
    // button returns true, or that toggle its flipped value.
    void Press(std::size_t index);
    // Finds, presses and draws `panel` again; false when the control was not
    // drawn (nothing is pressed then).
    bool Click(IDebugPanel& panel, Kind kind, const std::string& text, int nth = 0);

    void Label(const std::string& text, const GuiOptions& options) override;
    void Box(const std::string& text, const GuiOptions& options) override;
    bool Button(const std::string& text, const GuiOptions& options) override;
    bool Toggle(bool value, const std::string& text, const GuiOptions& options) override;
    void Space(float pixels) override;
    void BeginHorizontal() override;
    void EndHorizontal() override;
    void BeginVertical(const std::string& style) override;
    void EndVertical() override;
    engine::Vector2 BeginScrollView(engine::Vector2 position, const GuiOptions& options) override;
    void EndScrollView() override;

private:
    // Records a control; true when it is the pressed one.
    bool Add(Kind kind, std::string text, const GuiOptions& options = {}, bool value = false);

    std::vector<Control> controls_;
    std::optional<Control> pressed_;
    std::size_t pressedIndex_ = 0;
    int depth_ = 0;
};

}  // namespace Pryglass::Box
