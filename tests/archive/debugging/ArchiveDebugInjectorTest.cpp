/*
 * Opens the archive debug page in a toolkit window and checks it through its widgets, by clicking
 * and choosing as a user would. Each test puts files on disk, opens the panel and reads the texts
 * of the right side, which the two tabs take turns to fill. The preference page keeps what it has
 * read until refreshed, and a change of tab draws from the disk again. Archives must therefore be
 * drained or saved before the panel is expected to show their values.
 */
#include <gtest/gtest.h>

#include "archive/debugging/ArchiveDebugInjector.h"
#include "archive/debugging/ObjectSubPanel.h"
#include "archive/debugging/PreferenceSubPanel.h"
#include "archive/preference/PreferenceFixture.h"
#include "debugbox/DebugBox.h"
#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/UIFactory.h"

using namespace Plinthar::Archive;
using namespace Plinthar::Archive::Debugging;
using Pryglass::Box::DebugWidget;
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

class ArchiveDebugInjectorTest : public qmtest::PreferenceTest {
protected:
    // The toolkit is reset first, while what the base fixture set up still stands.
    void TearDown() override {
        Pryglass::DebugBoxToolKit::Reset();
        PreferenceTest::TearDown();
    }

    // Opens the page in a window of its own, as the box does.
    ArchiveDebugInjector& OpenPanel() {
        EXPECT_TRUE(Pryglass::DebugBox::OpenUIPanel<ArchiveDebugInjector>());
        auto* panel = dynamic_cast<ArchiveDebugInjector*>(Pryglass::DebugBoxToolKit::Windows().back()->SubPanel());
        // A function that returns a value cannot use ASSERT, so a missing panel is thrown and ends
        // the test before anything goes through a null pointer.
        if (!panel) throw std::runtime_error("no archive panel");
        return *panel;
    }
    // What the right side shows, widget by widget.
    static Strings Shown(const ArchiveDebugInjector& panel) {
        Strings texts;
        for (auto* w : panel.RightPanel()->Children()) texts.push_back(w->text);
        return texts;
    }
    // Gives the first widget of the kind in display order. It throws when there is none, so
    // callers may use the result unchecked.
    static DebugWidget* Find(const ArchiveDebugInjector& panel, DebugWidget::Kind kind) {
        for (auto* w : panel.RightPanel()->Children()) {
            if (w->kind == kind) return w;
        }
        throw std::runtime_error("no such widget");
    }
    static Strings Rows(const ArchiveDebugInjector& panel) {
        Strings rows;
        for (auto* row : Find(panel, DebugWidget::Kind::ListView)->Rows()) rows.push_back(row->text);
        return rows;
    }
    // Drains before returning, because the panel reads the files and would miss a value still
    // waiting to be written.
    void SetInt(const std::string& name, const std::string& key, int value) {
        auto archive = Open(name);
        archive->SetInt(key, value);
        Drain(*archive);
    }
};

TEST_F(ArchiveDebugInjectorTest, APageOfTwoTabsThatStartsWithThePreferences) {
    auto& panel = OpenPanel();
    EXPECT_EQ(Pryglass::DebugBoxToolKit::Windows().back()->Title(), "存档");
    EXPECT_EQ(panel.Priority(), 0);
    EXPECT_EQ(panel.Height(), 550);
    ASSERT_NE(panel.Child(), nullptr);
    EXPECT_TRUE(panel.Child()->row);
    EXPECT_EQ(panel.RightPanel()->styleClass, "Divider");
    EXPECT_EQ(panel.RightPanel()->marginLeft, 16);
    EXPECT_EQ(panel.RightPanel()->paddingLeft, 16);

    const Strings titles{"偏好存储", "对象存储"};
    for (int i = 0; i < 2; ++i) {
        auto* tab = panel.Tab(i);
        EXPECT_EQ(tab->text, titles[static_cast<std::size_t>(i)]);
        EXPECT_EQ(tab->styleClass, "TabBar");
        EXPECT_EQ(tab->fontSize, 20);
        EXPECT_EQ(tab->minWidth, 120);
        EXPECT_EQ(tab->marginTop, 16);
        // Only tab 0 is disabled at the start, which marks it as the one on show.
        EXPECT_EQ(tab->enabled, i != 0) << "the shown tab is disabled";
    }
    // No preference folder at all: only the message.
    EXPECT_FALSE(fs::exists(data_.Path() / "Preferences"));
    EXPECT_EQ(Shown(panel), Strings{"未找到支持浏览的偏好文件"});
}

TEST_F(ArchiveDebugInjectorTest, PreferenceFilesShowTheirEntriesAndReloadOnRefresh) {
    SetInt("player", "level", 7);
    Open("player")->SetBool("vip", true);
    Drain(*Open("player"));
    auto times = Open("analysis_send_time");
    // The value does not fit in 32 bits, so the row checked below also shows that it is not cut
    // short on its way to the text.
    times->SetLong("first", 1760000000000);
    Drain(*times);
    Write(Prefs(""), qmtest::IntRecord("x", 1));       // ".prefs": no name
    Write(Prefs("   "), qmtest::IntRecord("x", 1));    // a blank name
    // The file is called "old.prefs.bad": it does not end in the preference extension and must
    // stay out of the choices.
    Write(fs::path(Prefs("old").string() + ".bad"), qmtest::IntRecord("x", 1));

    auto& panel = OpenPanel();
    auto* selector = Find(panel, DebugWidget::Kind::EnumField);
    EXPECT_EQ(selector->text, "选择Preference文件:");
    // The names come without extension and in alphabetical order, although "player" was written
    // first; the first name is the one selected.
    EXPECT_EQ(selector->choices, (Strings{"analysis_send_time", "player"}));
    EXPECT_EQ(selector->value, "analysis_send_time");
    EXPECT_EQ(Shown(panel), (Strings{"选择Preference文件:", "刷新", ""})) << "selector, button, then the list";
    EXPECT_EQ(Find(panel, DebugWidget::Kind::ListView)->fixedItemHeight, 25);
    EXPECT_EQ(Rows(panel), Strings{"first = 1760000000000"});

    selector->SetValue("player");
    EXPECT_EQ(Rows(panel), (Strings{"level = 7", "vip = True"}));

    SetInt("player", "coins", 30);
    EXPECT_EQ(Rows(panel), (Strings{"level = 7", "vip = True"})) << "read once, until refreshed";
    Find(panel, DebugWidget::Kind::Button)->Click();
    // The rows are sorted by key, so the new "coins" comes before "level" and not at the end.
    EXPECT_EQ(Rows(panel), (Strings{"coins = 30", "level = 7", "vip = True"}));

    // A leftover backup is what a load would read; the panel leaves it in place.
    const auto file = Read(Prefs("player"));
    Write(Backup("player"), qmtest::IntRecord("level", 6));
    Find(panel, DebugWidget::Kind::Button)->Click();
    // Only the backup's single entry shows, with "coins" and "vip" gone: the backup replaces the
    // main file's content and is not merged with it. The checks after it make sure that looking
    // changed neither file.
    EXPECT_EQ(Rows(panel), Strings{"level = 6"});
    EXPECT_EQ(Read(Prefs("player")), file);
    EXPECT_TRUE(fs::exists(Backup("player")));
}

TEST_F(ArchiveDebugInjectorTest, OnlyTextObjectFilesAreOfferedAndShownWhole) {
    auto meta = Archives::GetJsonArchive<qmtest::InstallMeta>("exp_install_meta");
    meta->SetValue({"1.0.0"});
    Await(meta->Save());
    qmtest::WriteFile(ObjectFile("notes.txt"), "第一行\nline two");
    // The extension is matched with its case, so "upper.JSON" is not offered, and neither are the
    // binary file and the backup, whose name ends in ".tmp".
    qmtest::WriteFile(ObjectFile("upper.JSON"), "{}");
    qmtest::WriteFile(ObjectFile("dc.xjson"), "{\"a\":1}");
    qmtest::WriteFile(ObjectFile("record.bin"), "\x01\x02");
    qmtest::WriteFile(ObjectFile("backup.json.tmp"), "{}");

    auto& panel = OpenPanel();
    panel.Tab(1)->Click();
    auto& objects = dynamic_cast<ObjectSubPanel&>(panel.SubPanel(1));
    // Of the six files three remain, sorted and without extension. The first, "dc", is selected at
    // once, so its content is the last widget below.
    EXPECT_EQ(objects.Names(), (Strings{"dc", "exp_install_meta", "notes"}));
    EXPECT_EQ(Shown(panel), (Strings{"目前仅支持非二进制对象文件浏览", "选择对象文件:", "内容如下:", "{\"a\":1}"}));
    EXPECT_TRUE(panel.RightPanel()->Children().front()->bold) << "a heading";
    EXPECT_TRUE(panel.RightPanel()->Children().back()->wrap);

    Find(panel, DebugWidget::Kind::EnumField)->SetValue("exp_install_meta");
    EXPECT_EQ(Shown(panel).back(), "{\"installVersion\":\"1.0.0\"}");
    Find(panel, DebugWidget::Kind::EnumField)->SetValue("notes");
    EXPECT_EQ(Shown(panel).back(), "第一行\nline two");
}

TEST_F(ArchiveDebugInjectorTest, TheShownTabIgnoresClicksAndASwitchRereadsTheDisk) {
    auto& panel = OpenPanel();
    panel.Tab(1)->Click();
    EXPECT_EQ(panel.Selected(), 1);
    EXPECT_TRUE(panel.Tab(0)->enabled);
    EXPECT_FALSE(panel.Tab(1)->enabled);
    EXPECT_EQ(Shown(panel), (Strings{"目前仅支持非二进制对象文件浏览", "未找到支持浏览的对象文件"}));

    qmtest::WriteFile(ObjectFile("late.txt"), "late");
    // Keeps the widget pointers and not their texts. The file was added before the two attempts,
    // so a redraw would have built other widgets for it.
    const auto before = panel.RightPanel()->Children();
    panel.Tab(1)->Click();
    panel.Select(1);
    EXPECT_EQ(panel.RightPanel()->Children(), before) << "the shown page is not drawn again";

    // Written while the object page is on show; the preference page picks it up when its tab is
    // clicked.
    SetInt("level_state", "level", 7);
    panel.Tab(0)->Click();
    EXPECT_EQ(Rows(panel), Strings{"level = 7"});
    panel.Tab(1)->Click();
    EXPECT_EQ(Shown(panel).back(), "late") << "drawn from what is on disk now";
}

}  // namespace
