/*
 * Drives the console page in its own window: lines pushed into the static log cache become rows
 * after a frame step, and the search field, level choice and toggles narrow them. A test calls
 * Open before using W or Rows, since both read the window it stores. Widgets are looked up by
 * name. Filters and clicks act on the rows at once, while pushed lines wait for Step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugbox/ConsolePanel.h"
#include "debugbox/DebugBox.h"
#include "debugbox/LogCache.h"
#include "debugbox/UIFactory.h"
#include "debugbox/WindowController.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "support/PlayerFixture.h"

using namespace Pryglass;
using Box::ConsolePanel;
using Box::DebugWidget;
using Box::LogCache;

namespace {

class ConsolePanelTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        LogCache::Reset();
        DebugBoxToolKit::Reset();
    }
    // Undoes SetUp in reverse: windows go first, then the log cache, then the player.
    void TearDown() override {
        DebugBoxToolKit::Reset();
        LogCache::Reset();
        PlayerTest::TearDown();
    }
    // The newest window is the last in the list. The cast gives null if its page is not a
    // ConsolePanel.
    ConsolePanel* Open() {
        EXPECT_TRUE(DebugBox::OpenUIPanel<ConsolePanel>());
        window_ = DebugBoxToolKit::Windows().back();
        return dynamic_cast<ConsolePanel*>(window_->SubPanel());
    }
    // Gives null when nothing under the page has that name or the object carries no DebugWidget.
    DebugWidget* W(const std::string& name) const {
        auto* found = window_->SubContainer()->FindDeep(name);
        return found ? found->GetComponent<DebugWidget>() : nullptr;
    }
    // Lists the rows the view currently holds, not the whole cache; with thousands of lines these
    // are a small part of itemCount.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (auto* row : W("LogList")->Rows()) rows.push_back(row->Find("Text")->text);
        return rows;
    }
    // The stamp [HH:mm:ss.fff] is 14 characters, at positions 0 to 13, so the rest of a row starts
    // at 14.
    static std::string Time(const std::string& row) { return row.substr(0, 14); }
    WindowController* window_ = nullptr;
};

TEST_F(ConsolePanelTest, TheViewFiltersByThePatternTypedIntoSearch) {
    auto* console = Open();
    LogCache::PushLog(4, "tag", "abc", std::nullopt);
    LogCache::PushLog(5, "tag", "xyz", std::nullopt);
    Step();
    ASSERT_EQ(Rows().size(), 2u);
    const std::string row = Rows()[0];
    EXPECT_EQ(row.size(), std::string("[HH:mm:ss.fff]【信息】 tag:abc").size());
    EXPECT_EQ(row.substr(14), "【信息】 tag:abc");
    EXPECT_EQ(row[0], '[');
    EXPECT_EQ(row[13], ']');

    // Typed through the keyboard path into the field a script names
    // "Search", it filters on every change.
    auto* input = W("Search")->GetGameObject()->GetComponentInChildren<engine::InputField>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->Name(), "Search");
    input->ActivateInputField();
    engine::Input::PushText("a.");
    Step();
    EXPECT_EQ(W("Search")->value, "a.");
    engine::Input::PushText("c");
    Step();
    EXPECT_EQ(W("Search")->value, "a.c");
    EXPECT_TRUE(Rows().empty()) << "literal: no line holds the text itself";
    // As a pattern, the dot in a.c matches the b of abc; as plain text a.c occurs in neither line.
    W("正则匹配")->Click();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0], Time(row) + "【信息】 tag:abc");
    // Needs one character between b and c, and abc has none.
    input->SetText("b.c");
    EXPECT_TRUE(Rows().empty());

    // A broken pattern hides the rows and sets the error line; the next valid one clears the
    // error, and x.z matches xyz.
    input->SetText("(");
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(console->ErrorLine(), "正则表达式无效：U_REGEX_MISMATCHED_PAREN");
    EXPECT_EQ(W("Search")->value, "(") << "the typed text stays";
    EXPECT_EQ(LogCache::LOGEntries().size(), 2u) << "and the cache";
    input->SetText("x.z");
    EXPECT_EQ(console->ErrorLine(), "");
    EXPECT_EQ(Rows().size(), 1u);

    input->SetText("");
    W("日志等级")->SetValue("Warning");
    EXPECT_EQ(Rows().size(), 1u) << "warnings only";
    // The level is widened again so that the empty list after the next click comes from the source
    // toggle alone.
    W("日志等级")->SetValue("Verbose");
    W("虚拟日志")->Click();
    EXPECT_TRUE(Rows().empty()) << "the logger's lines are off";
}

TEST_F(ConsolePanelTest, LinesPushedWhileHiddenShowAtTheNextView) {
    auto* console = Open();
    LogCache::PushLog(4, "T", "seen", std::nullopt);
    Step();
    EXPECT_EQ(Rows().size(), 1u);
    console->OnDisable();
    LogCache::PushLog(4, "T", "while hidden", std::nullopt);
    Step();
    EXPECT_EQ(console->Entries().size(), 1u) << "a hidden console only counts";
    console->OnCreateView(window_->SubContainer());
    console->OnEnable();
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(console->View()->GetTransform()->Parent(), window_->SubContainer()) << "the same view, re-attached";
}

TEST_F(ConsolePanelTest, ASelectedRowShowsItsDetailAndClearEmptiesEverything) {
    auto* console = Open();
    LogCache::PushLog(6, "net", "failed", std::optional<std::string>("at A\nat B\n"));
    LogCache::PushLog(4, "", "plain", std::nullopt);
    Step();
    auto* list = W("LogList");
    list->Select(0);
    EXPECT_EQ(W("Detail")->text, "net:failed");
    EXPECT_EQ(W("Detail")->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(W("Stack")->text, "at A\nat B\n");
    // The copied text is the bare message, a line break and the stack; the tag net appears in the
    // detail but not here.
    EXPECT_EQ(console->CopyText(), "failed\nat A\nat B\n");
    W("Detail")->GetGameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(engine::Clipboard::GetText(), "failed\nat A\nat B\n") << "a tap on the detail copies it";
    // Index 7 is past the two rows, which clears the detail and the copy text instead of failing.
    list->Select(7);
    EXPECT_EQ(W("Detail")->text, "");
    EXPECT_EQ(console->CopyText(), "");

    // A tap on a row selects it.
    auto* row = list->Rows()[1]->GetGameObject();
    row->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(list->selectedIndex, 1);
    EXPECT_EQ(W("Detail")->text, "plain");

    W("清空")->Click();
    EXPECT_TRUE(LogCache::LOGEntries().empty());
    EXPECT_TRUE(console->Entries().empty());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(list->selectedIndex, -1);
}

TEST_F(ConsolePanelTest, TenThousandLinesMakeOnlyTheRowsInView) {
    // Here the lines are pushed before a console is open, so the cache is switched on by hand
    // first.
    LogCache::SetIsEnable(true);
    for (int i = 0; i < 10000; ++i) LogCache::PushLog(4, "T", "line " + std::to_string(i), std::nullopt);
    Open();
    Step();
    auto* list = W("LogList");
    EXPECT_EQ(list->itemCount, 10000);
    const auto shown = list->Rows().size();
    EXPECT_GT(shown, 3u);
    // Rows are made for the view and reused: with 12 rows showing, at most 14 may have been
    // created for 10000 lines. The same bound is checked again after scrolling to the end.
    EXPECT_LE(list->CreatedRows(), static_cast<int>(shown) + 2);
    EXPECT_EQ(list->Rows()[0]->Find("Text")->text.substr(14), "【信息】 T:line 0") << "scroll locked: from the top";
    // The page keys scroll a view at a time.
    engine::Input::PushKey({engine::KeyCode::PageDown});
    Step();
    const int paged = list->FirstVisibleIndex();
    EXPECT_GE(paged, static_cast<int>(shown) - 2) << "about a view further";
    engine::Input::PushKey({engine::KeyCode::PageUp});
    Step();
    EXPECT_EQ(list->FirstVisibleIndex(), 0);
    W("锁定滚动")->Click();
    LogCache::PushLog(4, "T", "newest", std::nullopt);
    Step();
    EXPECT_EQ(list->Rows().back()->Find("Text")->text.substr(14), "【信息】 T:newest");
    EXPECT_LE(list->CreatedRows(), static_cast<int>(shown) + 2);
}

TEST_F(ConsolePanelTest, TheConsoleWindowFitsTheScreen) {
    Open();
    Step();
    auto* frame = window_->MainContent();
    // Corner 0 is read for the bottom edge and corner 1 for the top.
    engine::Vector3 corners[4];
    frame->GetWorldCorners(corners);
    EXPECT_GE(corners[0].y, 0) << "its bottom on the screen";
    EXPECT_LE(corners[1].y, engine::Screen::Height());
    auto* list = W("LogList");
    EXPECT_GT(list->GetRectTransform()->GetRect().height, 100) << "the list has room";
}

}  // namespace
