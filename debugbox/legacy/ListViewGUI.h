#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "debugbox/DebugGui.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace Pryglass::Box {

// The caller's state of one immediate-mode list.
struct ListViewState {
    static constexpr int RowHeight = 16;

    ListViewState() = default;
    explicit ListViewState(int totalRows) : totalRows(totalRows) {}
    ListViewState(int totalRows, int rowHeight) : totalRows(totalRows), rowHeight(rowHeight) {}
    // No selection, the first column, scrolled to the top.
    void Init(int rows, int itemHeight);

    int row = -1;  // the selected row; -1: none
    int column = 0;
    engine::Vector2 scrollPos;
    int totalRows = 0;
    int rowHeight = RowHeight;
    int id = 0;  // the control id of the last draw
    int draggedTo = -1;
    bool drawDropHere = false;
    engine::Rect dropHereRect;
};

// One cell the list visits: its row, column and rectangle (content space).
struct ListViewElement {
    int Row = 0;
    int Column = 0;
    engine::Rect Position;
};

struct ListViewShared {
    // What the list being drawn keeps between its cells.
    struct InternalListViewState {
        int InvisibleRows = 0;  // rows above the visible part
        int EndRow = -1;        // the last row visited
        int RectHeight = 0;     // the visible height
        ListViewState* State = nullptr;
        bool BeganHorizontal = false;
        engine::Rect Rect;  // the visible part
        bool WantsExternalFiles = false;
    };
    struct Constants {
        static constexpr const char* Insertion = "PR Insertion";
    };
    // Page Up and Page Down scroll instead of moving the selection on
    // macOS only: there is no such build, so never here.
    static bool Osx() { return false; }
    // The list that has the keyboard (its id); 0: none.
    static int KeyboardControl;
};

// The rows of a list that show: the first and last (inclusive) and how
// many the visible height spans. None: last < first.
struct ListViewWindow {
    int first = 0;
    int last = -1;
    int count = 0;
};

// A list of `totalRows` rows of one height that visits only the cells in
// view of its scroll view. Iterate the cells with a for loop; a press in a
// cell selects it and gives the list the keyboard (arrows, Home, End, Page
// Up and Page Down, clamped), and the selected row is kept in view.
class ListViewGUI {
public:
    class Cells;

    static Cells ListView(ListViewState& state, const GuiOptions& style, const GuiOptions& options);
    static Cells ListView(ListViewState& state, std::vector<float> colWidths, const GuiOptions& style,
                          const GuiOptions& options);

    static const std::vector<float>& DummyWidths();
    static ListViewShared::InternalListViewState& IlvState();
    static int ListViewHash();

    // The rows in view of `visible` (content space) for a list whose top is
    // `listTop`; none visible: the whole list counts as visible.
    static ListViewWindow VisibleWindow(std::optional<engine::Rect> visible, const engine::Rect& list, int rowHeight,
                                        int totalRows);
    // The scroll offset that shows `row`: the first line when above the
    // view, the last when below, else unchanged; within 0 and the list's
    // height less the view's.
    static float ScrollToRow(int row, float scrollY, float visibleHeight, int rowHeight, int totalRows);
    // Where a key moves the selection (Up, Down, Home, End, PageUp,
    // PageDown); none for another key.
    static std::optional<int> MoveRow(engine::KeyCode key, int row, int totalRows, int visibleRows);

    // The cells of one draw, in row then column order.
    class Cells {
    public:
        Cells(ListViewState& state, std::vector<float> widths, const GuiOptions& style, const GuiOptions& options);
        ~Cells();
        Cells(const Cells&) = delete;
        Cells& operator=(const Cells&) = delete;

        class iterator {
        public:
            iterator(Cells* owner, std::size_t index) : owner_(owner), index_(index) {}
            const ListViewElement& operator*() const { return owner_->current_; }
            const ListViewElement* operator->() const { return &owner_->current_; }
            iterator& operator++();
            bool operator==(const iterator& other) const { return index_ == other.index_; }

        private:
            Cells* owner_;
            std::size_t index_;
        };
        iterator begin();
        iterator end() { return {this, count_}; }

    private:
        void Place(std::size_t index);
        void HandlePress();
        void Finish();

        ListViewState& state_;
        std::vector<float> widths_;
        engine::Rect list_;
        engine::Rect visible_;
        ListViewWindow window_;
        std::size_t count_ = 0;
        ListViewElement current_;
        bool pressedInside_ = false;
        bool finished_ = false;
    };
};

}  // namespace Pryglass::Box
