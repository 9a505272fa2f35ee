/*
 * Checks which rows a scrolled list visits and how presses and keys move its selection.
 * VisibleWindow and ScrollToRow are tested with plain numbers, while ListPage runs ListView itself
 * inside a RecordingGui. Selection and scroll live in ListPage's state and last from one Draw to
 * the next, so input is queued first and the following Draw acts on it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "debugbox/IDebugPanel.h"
#include "debugbox/RecordingGui.h"
#include "debugbox/legacy/ListViewGUI.h"

using namespace Pryglass::Box;
using engine::KeyCode;

namespace {

// A list in a view 180 high; keeps the rows each pass visited.
class ListPage : public IDebugPanel {
public:
    explicit ListPage(int rows) : state(rows, 20) {}
    std::string Title() const override { return "list"; }
    int Priority() const override { return 0; }
    int Height() const override { return 200; }
    bool InterceptTouchEvent() const override { return false; }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnDraw() override {
        // Without the clear, rows from an earlier pass would stay in front and the comparison with
        // Range would fail.
        visited.clear();
        GuiOptions view;
        view.height = 180;
        for (const auto& cell : ListViewGUI::ListView(state, {}, view)) visited.push_back(cell.Row);
    }
    void OnDisable() override {}
    void OnDestroy() override {}

    ListViewState state;
    std::vector<int> visited;
};

std::vector<int> Range(int first, int last) {
    std::vector<int> rows;
    for (int r = first; r <= last; ++r) rows.push_back(r);
    return rows;
}

TEST(ListViewTest, OnlyTheRowsInViewAreVisited) {
    const engine::Rect list{0, 0, 460, 1000 * 20 + 3};
    struct Case {
        float scroll;
        int first, last;
    };
    // A view of 180 holds nine rows of 20, so scroll 0 gives 0 to 8, while scroll 10 spans 10 to
    // 190 and cuts into a tenth row, 9. Scroll 19900 would reach 20080, past the last row, so last
    // is held at 999.
    for (const auto& c : {Case{0, 0, 8}, Case{10, 0, 9}, Case{400, 20, 28}, Case{19900, 995, 999}}) {
        const auto w = ListViewGUI::VisibleWindow(engine::Rect{0, c.scroll, 460, 180}, list, 20, 1000);
        EXPECT_EQ(w.first, c.first) << c.scroll;
        EXPECT_EQ(w.last, c.last) << c.scroll;
    }
    // With no rows, a last below 0 marks the window as empty.
    EXPECT_LT(ListViewGUI::VisibleWindow(engine::Rect{0, 0, 460, 180}, list, 20, 0).last, 0);
    const auto whole = ListViewGUI::VisibleWindow(std::nullopt, {0, 0, 460, 60}, 20, 3);
    EXPECT_EQ(whole.last, 2) << "no clip: the whole list shows";

    ListPage page(1000);
    RecordingGui gui;
    gui.Draw(page);
    EXPECT_EQ(page.visited, Range(0, 8));
    page.state.scrollPos.y = 10;
    gui.Draw(page);
    EXPECT_EQ(page.visited, Range(0, 9)) << "half a row scrolled shows a tenth";
}

TEST(ListViewTest, ScrollingToARowShowsItAsTheFirstOrLastLine) {
    struct Case {
        int row;
        float scroll, want;
    };
    // A row above the view goes to its top (50 * 20 = 1000), a row below it goes to its bottom
    // (999 * 20 + 20 - 180 = 19820), and a row already in view, such as 5, leaves the scroll
    // alone.
    for (const auto& c : {Case{50, 2000, 1000}, Case{200, 0, 200 * 20 + 20 - 180}, Case{5, 0, 0}, Case{999, 0, 19820},
                          Case{0, 19820, 0}}) {
        EXPECT_FLOAT_EQ(ListViewGUI::ScrollToRow(c.row, c.scroll, 180, 20, 1000), c.want) << c.row;
    }
}

TEST(ListViewTest, APressSelectsAndKeysMoveWithinTheList) {
    ListPage page(1000);
    RecordingGui gui;
    gui.Draw(page);
    gui.PushKey(KeyCode::DownArrow);
    gui.Draw(page);
    EXPECT_EQ(page.state.row, -1) << "the keys are a pressed list's";

    gui.PressAt({5, 25});
    gui.Draw(page);
    EXPECT_EQ(page.state.row, 1);

    struct Step {
        KeyCode key;
        int row;
        float scroll;
    };
    // Each step starts from the row and scroll the one before left, so their order matters. A page
    // is nine rows: PageUp goes from 999 to 990, whose top is 19800, and PageDown from 9 to 18
    // scrolls to 18 * 20 + 20 - 180 = 200.
    const Step steps[] = {
        {KeyCode::DownArrow, 2, 0},  {KeyCode::End, 999, 19820},  {KeyCode::DownArrow, 999, 19820},
        {KeyCode::PageUp, 990, 19800}, {KeyCode::Home, 0, 0},       {KeyCode::UpArrow, 0, 0},
        {KeyCode::PageDown, 9, 20},  {KeyCode::PageDown, 18, 200},
    };
    for (const auto& s : steps) {
        gui.PushKey(s.key);
        gui.Draw(page);
        EXPECT_EQ(page.state.row, s.row) << static_cast<int>(s.key);
        EXPECT_FLOAT_EQ(page.state.scrollPos.y, s.scroll) << static_cast<int>(s.key);
    }
}

TEST(ListViewTest, AnEmptyListVisitsNothingAndIgnoresKeys) {
    ListPage page(0);
    RecordingGui gui;
    gui.PressAt({5, 5});
    gui.Draw(page);
    for (auto key : {KeyCode::DownArrow, KeyCode::End, KeyCode::PageDown}) {
        gui.PushKey(key);
        gui.Draw(page);
    }
    EXPECT_TRUE(page.visited.empty());
    EXPECT_EQ(page.state.row, -1);
    EXPECT_EQ(gui.OpenScopes(), 0u) << "the list closes what it opened";
}

}  // namespace
