/*
 * Turns one draw of an immediate-mode list into a range of cells that the caller loops over.
 * Building a Cells opens a row and a scroll view and works out which rows show; begin and ++ place
 * the cells one by one, ++ first checks the cell just left for a press, and Finish handles the
 * keys and closes both scopes. Selection and scroll offset live in the caller's ListViewState,
 * held by reference, so it must outlive the Cells. The keyboard owner and the IlvState record are
 * shared between lists, so finish one list before starting another.
 */
#include "debugbox/legacy/ListViewGUI.h"

#include <algorithm>
#include <cmath>

namespace Pryglass::Box {

int ListViewShared::KeyboardControl = 0;

namespace {

int gNextId = 0;
// Spans -1e7 to 1e7 on both axes, so Finish can use it to ask whether there was a press at all.
const engine::Rect kEverywhere{-1e7f, -1e7f, 2e7f, 2e7f};

}  // namespace

// Leaves id alone, so a list that holds the keyboard still holds it after a reset. The drag and
// drop fields keep their values too.
void ListViewState::Init(int rows, int itemHeight) {
    row = -1;
    column = 0;
    scrollPos = {0, 0};
    totalRows = rows;
    rowHeight = itemHeight;
}

const std::vector<float>& ListViewGUI::DummyWidths() {
    static const std::vector<float> widths{1};
    return widths;
}

ListViewShared::InternalListViewState& ListViewGUI::IlvState() {
    static ListViewShared::InternalListViewState state;
    return state;
}

int ListViewGUI::ListViewHash() {
    // The text's hash, the same on every run.
    static const int hash = [] {
        unsigned h = 2166136261u;
        for (char c : std::string("ListView")) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        // Clearing the top bit keeps the value within int, so the result is never negative.
        return static_cast<int>(h & 0x7FFFFFFF);
    }();
    return hash;
}

// With 16-unit rows, a view 100 high that starts 40 below the list's top gives first = 40 / 16 =
// 2, count = ceil((100 + 8) / 16) = 7 and last = 8. The 8 is the hidden part of row 2; without it
// a row cut off at the bottom could be missed. With only 5 rows in the list, last stops at 4.
ListViewWindow ListViewGUI::VisibleWindow(std::optional<engine::Rect> visible, const engine::Rect& list,
                                          int rowHeight, int totalRows) {
    ListViewWindow w;
    if (totalRows <= 0) return w;
    const float rh = static_cast<float>(std::max(1, rowHeight));
    const engine::Rect v = visible.value_or(list);
    const float height = v.height > 0 ? v.height : 1;
    const float top = v.y - list.y;
    w.first = std::max(0, static_cast<int>(top / rh));
    w.count = static_cast<int>(std::ceil((height + std::fmod(top, rh)) / rh));
    w.last = std::min(w.first + w.count - 1, totalRows - 1);
    return w;
}

// For 20 rows of 16 in a view 100 high, row 10 ends at 176, so an offset of 0 becomes 76. The
// result is clamped to 0..220 here, 220 being 320 - 100.
float ListViewGUI::ScrollToRow(int row, float scrollY, float visibleHeight, int rowHeight, int totalRows) {
    const float top = static_cast<float>(row) * static_cast<float>(rowHeight);
    if (top < scrollY) {
        scrollY = top;
    } else if (top + static_cast<float>(rowHeight) > scrollY + visibleHeight) {
        scrollY = top + static_cast<float>(rowHeight) - visibleHeight;
    }
    const float most = std::max(0.0f, static_cast<float>(totalRows) * static_cast<float>(rowHeight) - visibleHeight);
    return std::clamp(scrollY, 0.0f, most);
}

// Needs at least one row, since std::clamp may not get an upper bound below its lower one; Finish
// checks this before calling. From no selection (-1), both Up and Down land on row 0.
std::optional<int> ListViewGUI::MoveRow(engine::KeyCode key, int row, int totalRows, int visibleRows) {
    using engine::KeyCode;
    const int last = totalRows - 1;
    switch (key) {
        case KeyCode::UpArrow: return std::clamp(row - 1, 0, last);
        case KeyCode::DownArrow: return std::clamp(row + 1, 0, last);
        case KeyCode::Home: return 0;
        case KeyCode::End: return last;
        case KeyCode::PageUp: return std::clamp(row - visibleRows, 0, last);
        case KeyCode::PageDown: return std::clamp(row + visibleRows, 0, last);
        default: return std::nullopt;
    }
}

ListViewGUI::Cells ListViewGUI::ListView(ListViewState& state, const GuiOptions& style, const GuiOptions& options) {
    return ListView(state, {}, style, options);
}

ListViewGUI::Cells ListViewGUI::ListView(ListViewState& state, std::vector<float> colWidths, const GuiOptions& style,
                                         const GuiOptions& options) {
    return Cells(state, std::move(colWidths), style, options);
}

ListViewGUI::Cells::Cells(ListViewState& state, std::vector<float> widths, const GuiOptions& style,
                          const GuiOptions& options)
    : state_(state), widths_(std::move(widths)) {
    // Given on the first draw and kept in the caller's state, so the list is recognised from one
    // draw to the next. A state copied after that carries the same id, and both copies would then
    // answer to the keyboard.
    if (state_.id == 0) state_.id = ListViewHash() ^ ++gNextId;
    auto& shared = IlvState();
    shared.State = &state_;
    DebugGui::BeginHorizontal(style);
    shared.BeganHorizontal = true;
    state_.scrollPos = DebugGui::BeginScrollView(state_.scrollPos, options);
    const float height = static_cast<float>(state_.totalRows) * static_cast<float>(state_.rowHeight) + 3;
    GuiOptions fill;
    fill.expandWidth = true;
    // Reserves the height of the whole list, not just the rows drawn, so the scroll range covers
    // rows that are never visited. It has to come after BeginScrollView, as does VisibleRect, to
    // be measured in the scrolled content.
    list_ = DebugGui::GetRect(1, height, fill);
    const auto visible = DebugGui::VisibleRect();
    visible_ = visible.value_or(list_);
    window_ = VisibleWindow(visible, list_, state_.rowHeight, state_.totalRows);
    if (widths_.empty()) widths_ = {std::max(1.0f, visible_.width)};
    shared.InvisibleRows = window_.first;
    shared.EndRow = window_.last;
    shared.RectHeight = static_cast<int>(visible_.height);
    shared.Rect = visible_;
    // A view wholly past the last row puts last below first by more than one; the floor of 0 keeps
    // a negative number out of the unsigned count.
    const int rows = std::max(0, window_.last - window_.first + 1);
    count_ = static_cast<std::size_t>(rows) * widths_.size();
}

ListViewGUI::Cells::~Cells() { Finish(); }

// An empty list is finished here because ++ will never run for it; begin then equals end.
ListViewGUI::Cells::iterator ListViewGUI::Cells::begin() {
    if (count_ == 0) {
        Finish();
    } else {
        Place(0);
    }
    return {this, 0};
}

ListViewGUI::Cells::iterator& ListViewGUI::Cells::iterator::operator++() {
    // The press is tested while current_ still describes the cell the loop body has just drawn, so
    // Place must come after it. A selection made here therefore shows in that cell from the next
    // draw on.
    owner_->HandlePress();
    ++index_;
    if (index_ < owner_->count_) {
        owner_->Place(index_);
    } else {
        owner_->Finish();
    }
    return *this;
}

// Cells are numbered along each row. With first = 2 and three columns, index 4 is row 3, column 1,
// and its x is the list's left edge plus the width of column 0.
void ListViewGUI::Cells::Place(std::size_t index) {
    const std::size_t columns = widths_.size();
    current_.Row = window_.first + static_cast<int>(index / columns);
    current_.Column = static_cast<int>(index % columns);
    float x = list_.x;
    for (int c = 0; c < current_.Column; ++c) x += widths_[static_cast<std::size_t>(c)];
    current_.Position = {x, list_.y + static_cast<float>(current_.Row) * static_cast<float>(state_.rowHeight),
                         widths_[static_cast<std::size_t>(current_.Column)], static_cast<float>(state_.rowHeight)};
}

void ListViewGUI::Cells::HandlePress() {
    if (!DebugGui::PressedIn(current_.Position)) return;
    pressedInside_ = true;
    state_.row = current_.Row;
    state_.column = current_.Column;
    ListViewShared::KeyboardControl = state_.id;
    state_.scrollPos.y = ScrollToRow(state_.row, state_.scrollPos.y, visible_.height, state_.rowHeight, state_.totalRows);
}

void ListViewGUI::Cells::Finish() {
    // Reached from begin, from ++ at the end and from the destructor, which covers a loop left
    // early. The flag makes sure the scopes are closed once only.
    if (finished_) return;
    finished_ = true;
    if (state_.drawDropHere) {
        GuiOptions marker;
        marker.background = engine::Color{1, 1, 1, 1};
        DebugGui::Label(state_.dropHereRect, {}, marker);
    }
    // A press in the view but on no cell, such as below the last row, selects nothing yet still
    // lets the list keep the keyboard.
    pressedInside_ = pressedInside_ || DebugGui::PressedIn(visible_);
    if (ListViewShared::KeyboardControl == state_.id && state_.totalRows > 0) {
        using engine::KeyCode;
        const int columns = static_cast<int>(widths_.size());
        const int visibleRows = std::max(1, window_.count);
        for (auto key : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Home,
                         KeyCode::End, KeyCode::PageUp, KeyCode::PageDown}) {
            if (!DebugGui::KeyPressed(key)) continue;
            if (key == KeyCode::LeftArrow || key == KeyCode::RightArrow) {
                state_.column = std::clamp(state_.column + (key == KeyCode::LeftArrow ? -1 : 1), 0, columns - 1);
                continue;
            }
            if (ListViewShared::Osx() && (key == KeyCode::PageUp || key == KeyCode::PageDown)) {
                const float by = static_cast<float>(visibleRows * state_.rowHeight) * (key == KeyCode::PageUp ? -1.0f : 1.0f);
                const float most = std::max(0.0f, static_cast<float>(state_.totalRows * state_.rowHeight) - visible_.height);
                state_.scrollPos.y = std::clamp(state_.scrollPos.y + by, 0.0f, most);
                continue;
            }
            if (auto to = MoveRow(key, state_.row, state_.totalRows, visibleRows)) {
                state_.row = *to;
                // The new offset goes to BeginScrollView on the next draw; this draw's scroll view
                // is already laid out.
                state_.scrollPos.y =
                    ScrollToRow(state_.row, state_.scrollPos.y, visible_.height, state_.rowHeight, state_.totalRows);
            }
        }
    }
    DebugGui::EndScrollView();
    DebugGui::EndHorizontal();
    IlvState().BeganHorizontal = false;
    // A press elsewhere in the window takes the keyboard away.
    if (!pressedInside_ && DebugGui::PressedIn(kEverywhere) && ListViewShared::KeyboardControl == state_.id) {
        // The id was compared first, so a list that took the keyboard earlier in the same pass
        // does not lose it here.
        ListViewShared::KeyboardControl = 0;
    }
}

}  // namespace Pryglass::Box
