/*
 * Records each GUI call of a draw pass as a Control and feeds simulated input into the following
 * pass. A caller draws once, finds a control by kind and text, queues a press, text, pointer
 * position or key, and draws again; the call that lands on the same index then returns the changed
 * result. Add() is the one path by which calls are recorded, nested and matched with the press.
 * Queued input lasts for one pass, while the recorded controls stay readable until the next pass
 * starts.
 */
#include "debugbox/RecordingGui.h"

#include <algorithm>
#include <utility>

#include "debugbox/IDebugPanel.h"

namespace Pryglass::Box {
namespace {

using Kind = RecordingGui::Kind;

bool Opens(Kind kind) {
    return kind == Kind::BeginHorizontal || kind == Kind::BeginVertical || kind == Kind::BeginScrollView ||
           kind == Kind::BeginWindow;
}

bool Closes(Kind kind) {
    return kind == Kind::EndHorizontal || kind == Kind::EndVertical || kind == Kind::EndScrollView ||
           kind == Kind::EndWindow;
}

// A scroll view shows the whole design width unless told otherwise.
constexpr float kViewWidth = 460;

}  // namespace

void RecordingGui::Draw(IDebugPanel& panel) {
    Pass([&panel] { panel.OnDraw(); });
}

void RecordingGui::Pass(const std::function<void()>& draw) {
    controls_.clear();
    views_.clear();
    open_.clear();
    depth_ = 0;
    // Pointer and key input moves into per-pass copies, so whatever is queued while draw runs
    // waits for the next pass instead of appearing halfway through this one.
    passPressAt_ = std::exchange(pressAt_, std::nullopt);
    passKeys_ = std::exchange(keys_, {});
    auto* before = DebugGui::SetBackend(this);
    // Shared by the normal and the throwing exit: without it an exception would leave this object
    // installed as the back end and carry a press over into a later pass. The controls recorded up
    // to the throw are kept.
    auto end = [&] {
        DebugGui::SetBackend(before);
        pressed_.reset();  // a press lasts one pass
        typed_.reset();
        passPressAt_.reset();
        passKeys_.clear();
    };
    try {
        draw();
    } catch (...) {
        end();
        throw;
    }
    end();
}

std::optional<std::size_t> RecordingGui::Find(Kind kind, const std::string& text, int nth) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        // nth is counted down only on a control that matches both kind and text, so 0 gives the
        // first match and 1 the second.
        if (controls_[i].kind == kind && controls_[i].text == text && nth-- == 0) return i;
    }
    return std::nullopt;
}

std::vector<std::string> RecordingGui::Texts(Kind kind) const {
    std::vector<std::string> texts;
    for (const auto& c : controls_) {
        if (c.kind == kind) texts.push_back(c.text);
    }
    return texts;
}

std::vector<GuiWindow> RecordingGui::Windows() const {
    std::vector<GuiWindow> windows;
    for (const auto& c : controls_) {
        if (c.kind == Kind::BeginWindow) windows.push_back(c.window);
    }
    return windows;
}

void RecordingGui::Press(std::size_t index, int cell) {
    if (index >= controls_.size()) return;
    // Stored as a copy because the next Pass clears controls_ before the press is matched. An
    // index out of range leaves any earlier press in place.
    pressed_ = controls_[index];
    pressedIndex_ = index;
    pressedCell_ = cell;
}

void RecordingGui::Type(std::size_t index, std::string text) {
    Press(index);
    typed_ = std::move(text);
}

void RecordingGui::PressAt(engine::Vector2 point) { pressAt_ = point; }

void RecordingGui::PushKey(engine::KeyCode key) { keys_.push_back(key); }

// Needs an earlier pass to search in. True means that the control was found and the panel drawn
// again, not that the same control turned up in the new pass.
bool RecordingGui::Click(IDebugPanel& panel, Kind kind, const std::string& text, int nth) {
    const auto index = Find(kind, text, nth);
    if (!index) return false;
    Press(*index);
    Draw(panel);
    return true;
}

bool RecordingGui::Add(Control control) {
    // A closing call steps out before its depth is stored, so it gets the depth of its opening
    // call: BeginVertical 0, a Label inside 1, EndVertical 0.
    if (Closes(control.kind)) {
        --depth_;
        if (!open_.empty()) open_.pop_back();
    }
    control.depth = depth_;
    // The current size is the index this control is about to take, so the test must come before
    // the push_back. Kind and text must agree as well; if the panel now draws something else at
    // that place, the press hits nothing.
    const bool hit = pressed_ && pressedIndex_ == controls_.size() && pressed_->kind == control.kind &&
                     pressed_->text == control.text;
    if (Opens(control.kind)) {
        ++depth_;
        // Stores the matching end rather than the beginning, so that CloseScopes can replay it as
        // it is.
        open_.push_back(control.kind == Kind::BeginWindow       ? Kind::EndWindow
                        : control.kind == Kind::BeginHorizontal ? Kind::EndHorizontal
                        : control.kind == Kind::BeginVertical   ? Kind::EndVertical
                                                                : Kind::EndScrollView);
    }
    controls_.push_back(std::move(control));
    return hit;
}

engine::Rect RecordingGui::BeginWindow(const GuiWindow& window) {
    Control c{.kind = Kind::BeginWindow, .text = window.title, .rect = window.rect, .window = window};
    Add(std::move(c));
    return window.rect;
}

void RecordingGui::EndWindow() { Add({.kind = Kind::EndWindow}); }

// Both front requests go into one list, which Pass does not clear; they pile up over passes until
// TakeFronted empties it.
void RecordingGui::FocusWindow(int id) { fronted_.push_back(id); }

void RecordingGui::BringWindowToFront(int id) { fronted_.push_back(id); }

std::vector<int> RecordingGui::TakeFronted() { return std::exchange(fronted_, {}); }

void RecordingGui::Label(const std::string& text, const GuiOptions& options) {
    Add({.kind = Kind::Label, .text = text, .options = options});
}

void RecordingGui::Label(const engine::Rect& rect, const std::string& text, const GuiOptions& options) {
    Add({.kind = Kind::Label, .text = text, .options = options, .rect = rect, .placed = true});
}

void RecordingGui::Box(const std::string& text, const GuiOptions& options) {
    Add({.kind = Kind::Box, .text = text, .options = options});
}

bool RecordingGui::Button(const std::string& text, const GuiOptions& options) {
    return Add({.kind = Kind::Button, .text = text, .options = options});
}

bool RecordingGui::Button(const engine::Rect& rect, const std::string& text, const GuiOptions& options) {
    return Add({.kind = Kind::Button, .text = text, .options = options, .rect = rect, .placed = true});
}

bool RecordingGui::Toggle(bool value, const std::string& text, const GuiOptions& options) {
    // The record holds the value as drawn; only the return value is flipped, and the panel has to
    // store it for the next pass to show it.
    return Add({.kind = Kind::Toggle, .text = text, .options = options, .value = value}) ? !value : value;
}

int RecordingGui::SelectionGrid(int selected, const std::vector<std::string>& texts, int columns,
                                const GuiOptions& options) {
    const int cell = pressedCell_;
    // A grid is recorded without text, so a press matches it by place and kind alone. A cell
    // outside the grid leaves the selection unchanged.
    const bool hit = Add({.kind = Kind::SelectionGrid, .options = options, .texts = texts, .selected = selected,
                          .columns = columns});
    return hit && cell >= 0 && cell < static_cast<int>(texts.size()) ? cell : selected;
}

std::string RecordingGui::TextField(const std::string& text, const GuiOptions& options) {
    auto typed = typed_;
    // A field hit by a plain Press has no typed text and returns its own.
    return Add({.kind = Kind::TextField, .text = text, .options = options}) && typed ? *typed : text;
}

void RecordingGui::Space(float pixels) {
    GuiOptions options;
    options.width = pixels;
    Add({.kind = Kind::Space, .options = options});
}

void RecordingGui::FlexibleSpace() { Add({.kind = Kind::FlexibleSpace}); }

void RecordingGui::BeginHorizontal(const GuiOptions& options) {
    // The style doubles as the text, which lets Find and Texts look up rows and columns by style.
    Add({.kind = Kind::BeginHorizontal, .text = options.style, .options = options});
}

void RecordingGui::EndHorizontal() { Add({.kind = Kind::EndHorizontal}); }

void RecordingGui::BeginVertical(const GuiOptions& options) {
    Add({.kind = Kind::BeginVertical, .text = options.style, .options = options});
}

void RecordingGui::EndVertical() { Add({.kind = Kind::EndVertical}); }

engine::Vector2 RecordingGui::BeginScrollView(engine::Vector2 position, const GuiOptions& options) {
    Add({.kind = Kind::BeginScrollView,
         .text = options.style,
         .options = options,
         .rect = {position.x, position.y, 0, 0}});
    // A position of (0, 120) with a height of 300 and no width gives the visible part {0, 120,
    // 460, 300}. A negative height counts as zero.
    views_.push_back({position.x, position.y, options.width > 0 ? options.width : kViewWidth,
                      std::max(0.0f, options.height)});
    return position;
}

void RecordingGui::EndScrollView() {
    if (!views_.empty()) views_.pop_back();
    Add({.kind = Kind::EndScrollView});
}

engine::Rect RecordingGui::GetRect(float width, float height, const GuiOptions& options) {
    // Since each reserved rectangle starts at the origin, they overlap, and one PressAt point can
    // fall inside several of them in the same pass.
    const engine::Rect rect{0, 0, width, height};
    Add({.kind = Kind::Rect, .options = options, .rect = rect});
    return rect;
}

// Closes the innermost scopes first until depth remain: with a window, a column and a scroll view
// open, a depth of 1 ends the scroll view and the column. Add() pops open_ for each end, which is
// what lets the loop finish.
void RecordingGui::CloseScopes(std::size_t depth) {
    while (open_.size() > depth) {
        const Kind end = open_.back();
        // The end is recorded through Add() and not EndScrollView(), so the view has to be popped
        // here to keep VisibleRect() in step.
        if (end == Kind::EndScrollView && !views_.empty()) views_.pop_back();
        Add({.kind = end});
    }
}

std::optional<engine::Rect> RecordingGui::VisibleRect() {
    if (views_.empty()) return std::nullopt;
    // The innermost view alone, not cut down to the views around it.
    return views_.back();
}

bool RecordingGui::PressedIn(const engine::Rect& rect) { return passPressAt_ && rect.Contains(*passPressAt_); }

bool RecordingGui::KeyPressed(engine::KeyCode key) {
    // Asking does not use the key up: each caller in the pass gets the same answer.
    return std::find(passKeys_.begin(), passKeys_.end(), key) != passKeys_.end();
}

}  // namespace Pryglass::Box
