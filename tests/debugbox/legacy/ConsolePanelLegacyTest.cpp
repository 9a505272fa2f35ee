/*
 * Drives the immediate-mode log console through a recording GUI: logs are pushed into the static
 * LogCache, a draw makes the console query it, and the test reads the recorded controls or the
 * console's entries. Toggle captions hold their state and counts, so a click has to name the
 * caption as last drawn. The cache and the level mask are static and outlive a console, so each
 * test starts and ends by resetting them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugbox/LogCache.h"
#include "debugbox/RecordingGui.h"
#include "debugbox/legacy/ConsolePanelLegacy.h"
#include "engine/input/Clipboard.h"
#include "support/PlayerFixture.h"

using namespace Pryglass::Box;
using Gui = RecordingGui;

namespace {

class ConsolePanelLegacyTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        LogCache::Reset();
        // LevelMask gives a reference to shared state, so a level hidden by one test would stay
        // hidden in the next. It is set before OnInitialized so that the console starts with every
        // level shown.
        ConsolePanelLegacy::LevelMask() = kAllLogLevels;
        console.OnInitialized();
    }
    void TearDown() override {
        // The console is shut down while the cache is still as the test left it; the cache is
        // emptied after that.
        console.OnDestroy();
        LogCache::Reset();
        ConsolePanelLegacy::LevelMask() = kAllLogLevels;
        PlayerTest::TearDown();
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const auto& e : console.Entries()) messages.push_back(e.message);
        return messages;
    }
    std::size_t Field() const {
        for (std::size_t i = 0; i < gui.Controls().size(); ++i) {
            if (gui.Controls()[i].kind == Gui::Kind::TextField) return i;
        }
        // ASSERT macros need a function returning void, so a missing field is recorded as a
        // failure and 0 is returned to let the test go on.
        ADD_FAILURE() << "no search field";
        return 0;
    }

    ConsolePanelLegacy console;
    Gui gui;
};

TEST_F(ConsolePanelLegacyTest, LevelTogglesShowTheirCountsAndFilterTheList) {
    // The first argument is the level: the captions below count 4 under Info, 5 under Warning and
    // 6 under Error.
    LogCache::PushLog(4, "t", "info", std::nullopt);
    LogCache::PushLog(5, "t", "warn one", std::nullopt);
    LogCache::PushLog(5, "t", "warn two", std::nullopt);
    LogCache::PushLog(6, "t", "error", std::nullopt);
    gui.Draw(console);
    EXPECT_EQ(gui.Texts(Gui::Kind::Toggle),
              (std::vector<std::string>{"✔Verbose[0]", "✔Debug[0]", "✔Info[1]", "✔Warning[2]", "✔Error[1]",
                                        "✔Assert[0]", "☐正则匹配", "☑锁定滚动", "☑监听中"}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"info", "warn one", "warn two", "error"}));
    const auto& warning = gui.Controls()[*gui.Find(Gui::Kind::Toggle, "✔Warning[2]")];
    EXPECT_EQ(warning.options.color, (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(warning.options.width, 74);

    ASSERT_TRUE(gui.Click(console, Gui::Kind::Toggle, "✔Warning[2]"));
    // The click filters the list at once; the caption catches up in the next draw, where two
    // spaces stand in for the tick.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"info", "error"}));
    gui.Draw(console);
    EXPECT_TRUE(gui.Find(Gui::Kind::Toggle, "  Warning[2]")) << "still counted while hidden";
    ASSERT_TRUE(gui.Click(console, Gui::Kind::Toggle, "  Warning[2]"));
    EXPECT_EQ(Messages().size(), 4u);

    LogCache::PushLog(7, "t", "late", std::nullopt);
    gui.Draw(console);
    EXPECT_EQ(Messages().back(), "late") << "a push since the last query queries again";
    // Clearing empties the shared cache as well as this console's list.
    ASSERT_TRUE(gui.Click(console, Gui::Kind::Button, "清除"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(LogCache::LOGEntries().empty());
}

TEST_F(ConsolePanelLegacyTest, SearchMatchesLiterallyOrAsAPattern) {
    for (const char* m : {"abc", "a.c", "xyz"}) LogCache::PushLog(4, "", m, std::nullopt);
    gui.Draw(console);
    // Taken literally, the dot matches just a dot, so one message is left. As a pattern it stands
    // for one character of any sort, so "abc" matches as well and "xyz" still does not.
    gui.Type(Field(), "a.c");
    gui.Draw(console);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"a.c"}));
    ASSERT_TRUE(gui.Click(console, Gui::Kind::Toggle, "☐正则匹配"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"abc", "a.c"}));

    // An unclosed group is no valid pattern. The console has to show an empty list and an error
    // line instead of letting an exception out of the draw.
    gui.Type(Field(), "(");
    gui.Draw(console);
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(console.ErrorLine());
    // Searching backwards from position 0 can match just at the start, so this is a prefix test;
    // the rest of the line may vary.
    EXPECT_EQ(console.ErrorLine()->rfind("正则表达式无效：", 0), 0u) << *console.ErrorLine();
    gui.Draw(console);
    EXPECT_TRUE(gui.Find(Gui::Kind::Label, *console.ErrorLine())) << "the error shows over the list";
}

TEST_F(ConsolePanelLegacyTest, APressedRowShowsItsDetailWhichCopiesMessageAndTrace) {
    LogCache::PushLog(4, "t", "first", std::nullopt);
    LogCache::PushLog(6, "t", "second", std::string("at Here.cs:1"));
    gui.Draw(console);
    gui.PressAt({5, 25});  // the second row
    gui.Draw(console);
    ASSERT_TRUE(console.SelectedEntry());
    EXPECT_EQ(console.SelectedEntry()->message, "second");
    // The part after ## belongs to the control's id and is not shown, so a row and its detail can
    // carry the same message.
    const auto detail = gui.Find(Gui::Kind::Button, "second##detail");
    ASSERT_TRUE(detail);
    EXPECT_EQ(gui.Controls()[*detail].options.color, (engine::Color{1, 0, 0, 1}));
    ASSERT_TRUE(gui.Find(Gui::Kind::Button, "at Here.cs:1##trace"));

    gui.Draw(console);
    ASSERT_TRUE(gui.Click(console, Gui::Kind::Button, "second##detail"));
    // The copied text is the message, an empty line and then the trace.
    EXPECT_EQ(engine::Clipboard::GetText(), "second\n\nat Here.cs:1");
    EXPECT_EQ(ConsolePanelLegacy::CopyText(*console.SelectedEntry()), "second\n\nat Here.cs:1");
}

TEST_F(ConsolePanelLegacyTest, ListeningOffStopsTheCache) {
    gui.Draw(console);
    ASSERT_TRUE(gui.Click(console, Gui::Kind::Toggle, "☑监听中"));
    EXPECT_FALSE(LogCache::IsEnable());
    // A log pushed while listening is off is dropped, not kept for later, so the next draw still
    // finds nothing.
    LogCache::PushLog(4, "t", "unheard", std::nullopt);
    gui.Draw(console);
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(gui.Click(console, Gui::Kind::Toggle, "☐监听中"));
    EXPECT_TRUE(LogCache::IsEnable());
}

}  // namespace
