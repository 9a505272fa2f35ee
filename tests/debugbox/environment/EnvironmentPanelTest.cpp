/*
 * Checks the environment pages at three levels: the dumps that turn a source struct into prefixed
 * lines, the quality actions, and the two panels that show those lines. The fixture installs its
 * own screen source, which tests change midway to see when a panel reads again. The immediate-mode
 * panel reads in each draw, while the widget-based one reads when its selection moves to another
 * page. Screen source and quality settings are static, so TearDown puts both back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugbox/RecordingGui.h"
#include "debugbox/UIFactory.h"
#include "debugbox/environment/EnvironmentDumps.h"
#include "debugbox/environment/EnvironmentPanel.h"
#include "engine/core/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/PlayerFixture.h"

using namespace Pryglass::Box;
using Gui = RecordingGui;
using Lines = std::vector<std::string>;

namespace {

// Walks the tree depth first in child order, so the texts come out in the order of the objects.
// Widgets are picked by the object name "Label", and each object of that name must carry a
// DebugWidget, as its text is read without a check.
void CollectLabels(const engine::Transform* at, Lines& texts) {
    for (int i = 0; i < at->ChildCount(); ++i) {
        auto* child = at->GetChild(i);
        if (child->GetGameObject()->Name() == "Label") texts.push_back(child->GetComponent<DebugWidget>()->text);
        CollectLabels(child, texts);
    }
}

class EnvironmentPanelTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The source returns the member's value at the time of the call, so a test that changes
        // screen.width alters what the next read sees.
        EnvironmentSources::SetScreen([this] { return screen; });
    }
    void TearDown() override {
        // The installed source holds this, so it is dropped here, before the fixture goes away.
        EnvironmentSources::Reset();
        engine::QualitySettings::Reset();
        PlayerTest::TearDown();
    }
    static Lines Labels(const DebugWidget* page) {
        Lines texts;
        CollectLabels(page->GetTransform(), texts);
        return texts;
    }

    ScreenInfo screen{420, 1080, 2135, 60, false};
};

TEST_F(EnvironmentPanelTest, EachPageShowsItsSourcesAsPrefixedLines) {
    SystemInfo system{"Linux 6.1", 15872, "Ryzen", 16, "software", "Software", 0, 0, "", 0,
                      "desktop", "host-1", "Desktop", "id-42"};
    EXPECT_EQ(SystemDump::Lines(system),
              (Lines{"操作系统：Linux 6.1", "系统内存：15872MB", "处理器：Ryzen", "处理器数量：16", "显卡：software",
                     "显卡类型：Software", "显存：0MB", "显卡标识：0", "显卡供应商：", "显卡供应商标识码：0",
                     "设备模式：desktop", "设备名称：host-1", "设备类型：Desktop", "设备标识：id-42"}));
    // The density is the DPI over 160: 420 / 160 = 2.625.
    EXPECT_EQ(ScreenDump::Lines(screen),
              (Lines{"DPI：420", "Density:2.625", "解析度：1080 x 2135 @ 60Hz", "分辨率：1080x2135"}));
    // Bytes are divided by 1,000,000 and the rest is cut off, not rounded: 250,999,999 shows as
    // 250MB and 49,000,001 as 49MB.
    EXPECT_EQ(MemoryDump::Lines({300'000'000, 250'999'999, 49'000'001, 120'000'000, 900'000'000}),
              (Lines{"总内存：300MB", "已占用内存：250MB", "空闲中内存：49MB", "进程常驻内存：120MB",
                     "进程虚拟内存：900MB"}));
    const ProjectInfo project{"Quillmarsh", "com.quillmarsh.wordsearch", "1.2.0", true, "1.2.0", "Quillmarsh"};
    EXPECT_EQ(EnvironmentDump::Lines(project, true),
              (Lines{"项目名称：Quillmarsh", "项目ID：com.quillmarsh.wordsearch", "项目版本：1.2.0", "测试数据：False",
                     "开发构建：True", "Gamehost版本：1.2.0", "公司名称：Quillmarsh"}));
    // The second argument decides whether the test-data line appears: seven lines with it, six
    // without.
    EXPECT_EQ(EnvironmentDump::Lines(project, false).size(), 6u) << "the test-data line is the old box's";
}

TEST_F(EnvironmentPanelTest, TheQualityLineMarksTheLowestAndHighestLevels) {
    // With one level, index 0 is both the first and the last, and the mark for the lowest wins.
    EXPECT_EQ(QualityOperator::Lines(), (Lines{"图形质量：Default [最低]"})) << "one level is the lowest";
    engine::QualitySettings::SetNames({"Low", "Medium", "High"});
    struct Case {
        int level;
        const char* line;
    };
    for (const auto& c : {Case{0, "图形质量：Low [最低]"}, Case{1, "图形质量：Medium"}, Case{2, "图形质量：High [最高]"}}) {
        engine::QualitySettings::SetQualityLevel(c.level);
        EXPECT_EQ(QualityOperator::Lines(), Lines{c.line});
    }
    // The first action lowers the level and the second raises it. The loop above left the level at
    // 2, the top of three, so raising keeps 2 and lowering then gives 1.
    const auto actions = QualityOperator::Actions();
    ASSERT_EQ(actions.size(), 2u);
    actions[1].run();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2) << "raising stops at the top";
    actions[0].run();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
}

TEST_F(EnvironmentPanelTest, TheLegacyPanelReadsItsPageInEveryPass) {
    LegacyEnvironmentPanel panel;
    panel.OnInitialized();
    Gui gui;
    gui.Draw(panel);
    const auto grid = gui.Find(Gui::Kind::SelectionGrid, "");
    ASSERT_TRUE(grid);
    EXPECT_EQ(gui.Controls()[*grid].texts, (Lines{"设备信息", "屏幕信息", "内存信息", "项目信息", "美术品质"}));
    EXPECT_EQ(gui.Controls()[*grid].columns, 5);
    EXPECT_TRUE(panel.InterceptTouchEvent());
    ASSERT_TRUE(gui.Click(panel, Gui::Kind::Toggle, "当前页卡拦截事件"));
    EXPECT_FALSE(panel.InterceptTouchEvent());

    // The grid's index from the first draw is used again here and further down, which holds while
    // the controls drawn ahead of the grid stay the same.
    gui.Press(*grid, 1);
    gui.Draw(panel);
    EXPECT_TRUE(gui.Find(Gui::Kind::Label, "分辨率：1080x2135"));
    EXPECT_TRUE(gui.Find(Gui::Kind::Button, "全屏"));
    // No press follows this change: one more draw is enough for the new width to show.
    screen.width = 1920;
    gui.Draw(panel);
    EXPECT_TRUE(gui.Find(Gui::Kind::Label, "分辨率：1920x2135"));

    gui.Press(*grid, 3);
    gui.Draw(panel);
    EXPECT_TRUE(gui.Find(Gui::Kind::Button, "退出程序"));
}

TEST_F(EnvironmentPanelTest, ThePanelBasedPageReadsOnSelectionOnly) {
    EnvironmentPanel panel;
    panel.OnInitialized();
    EXPECT_EQ(panel.Selected(), 0);
    // The tab of the page on show is disabled, so it can't be clicked again.
    EXPECT_FALSE(panel.View().Tab(0)->enabled);
    EXPECT_EQ(Labels(panel.View().Page()).front(), "System Information");

    panel.View().Select(1);
    EXPECT_EQ(Labels(panel.View().Page()),
              (Lines{"Screen Information", "DPI：420", "Density:2.625", "解析度：1080 x 2135 @ 60Hz", "分辨率：1080x2135"}));
    screen.width = 1920;
    // Selecting the page already shown returns without rebuilding it, so the new width must not
    // appear yet.
    panel.View().Select(1);
    EXPECT_EQ(Labels(panel.View().Page()).back(), "分辨率：1080x2135") << "the page shown again changes nothing";
    // Leaving for another page and coming back builds the page again, and this is what picks up
    // 1920.
    panel.View().Select(4);
    panel.View().Select(1);
    EXPECT_EQ(Labels(panel.View().Page()).back(), "分辨率：1920x2135") << "away and back re-reads";
}

}  // namespace
