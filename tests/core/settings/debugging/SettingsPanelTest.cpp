/*
 * Checks that settings held in the store show up as short-titled entries in two panels: a legacy
 * one drawn through a recording GUI, and one built from widgets with a tab per setting. The store
 * is static, so each panel test clears it first, registers what it needs and calls OnInitialized
 * after that. The legacy panel is then read from the controls its draws record, the other from its
 * view's tabs and page.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "core/settings/SettingStore.h"
#include "core/settings/debugging/SettingsPanel.h"
#include "debugbox/RecordingGui.h"
#include "debugbox/UIFactory.h"
#include "engine/scene/Transform.h"
#include "support/runtime/RuntimeFixture.h"

using namespace Plinthar::GameServices;
using Gui = Pryglass::Box::RecordingGui;

namespace sample {

class SoundSettings : public SettingsObject {
public:
    std::string ToString() const override { return "volume: 3"; }
};
class ShopSetting : public SettingsObject {
public:
    std::string ToString() const override { return "coins: 10"; }
};

}  // namespace sample

namespace {

class SettingsPanelTest : public qmtest::RuntimeTest {};

// Both words are removed wherever they stand, the longer one first. AdSettingsStore loses its
// middle and gives AdStore; SettingSettings becomes Setting and then the empty string, where
// removing Setting first would leave a stray s.
TEST(SettingsDrawerTitle, EverySettingsThenEverySettingGoes) {
    struct Case {
        const char* type;
        const char* title;
    };
    for (const auto& c : {Case{"ExperimentSettings", "Experiment"}, Case{"AnalysisSetting", "Analysis"},
                          Case{"VibrationSettings", "Vibration"}, Case{"RemoteConfigSetting", "RemoteConfig"},
                          Case{"AdSettingsStore", "AdStore"}, Case{"SettingSettings", ""}}) {
        EXPECT_EQ(SettingsDrawer::TitleOf(c.type), c.title) << c.type;
    }
}

TEST_F(SettingsPanelTest, BothPanelsListTheRegisteredSettingsUnderShortTitles) {
    SettingStore::Clear();
    SettingStore::RegisterSettings(std::make_shared<sample::SoundSettings>());
    SettingStore::RegisterSettings(std::make_shared<sample::ShopSetting>());

    LegacySettingsPanel legacy;
    legacy.OnInitialized();
    // Registering logs, and the logger's own settings join the store then.
    const auto& titles = legacy.Titles();
    ASSERT_EQ(titles.size(), SettingStore::GetAllSettings().size());
    EXPECT_EQ(titles.front(), "Sound") << "the namespace dropped";
    // The index is searched for because the logger's own settings may sit between the two samples.
    // A missing title gives titles.size(), which the next assertion stops before it is used as an
    // index.
    const auto shop = std::find(titles.begin(), titles.end(), "Shop") - titles.begin();
    ASSERT_LT(shop, static_cast<long>(titles.size()));
    Gui gui;
    gui.Draw(legacy);
    const auto grid = gui.Find(Gui::Kind::SelectionGrid, "");
    ASSERT_TRUE(grid);
    EXPECT_EQ(gui.Controls()[*grid].columns, 5);
    EXPECT_TRUE(gui.Find(Gui::Kind::Label, "volume: 3"));
    // The selection is read after another Draw, so the panel has run once with the press in place.
    gui.Press(*grid, static_cast<int>(shop));
    gui.Draw(legacy);
    EXPECT_EQ(legacy.SelectedIndex(), shop);
    EXPECT_TRUE(gui.Find(Gui::Kind::Label, "coins: 10"));

    SettingsPanel panel;
    panel.OnInitialized();
    EXPECT_EQ(panel.Selected(), 0);
    ASSERT_NE(panel.View().Tab(static_cast<int>(shop)), nullptr);
    EXPECT_FALSE(panel.View().Tab(0)->enabled) << "the shown one's tab marks it";
    panel.View().Select(static_cast<int>(shop));
    EXPECT_TRUE(panel.View().Tab(0)->enabled);
    EXPECT_FALSE(panel.View().Tab(static_cast<int>(shop))->enabled);
    auto* text = panel.View().Page()->GetTransform()->FindDeep("Label");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<Pryglass::Box::DebugWidget>()->text, "coins: 10");
}

// An empty store gives a selection of -1 and a null tab, so code using Selected() as an index has
// to check it.
TEST_F(SettingsPanelTest, WithNoSettingsTheListIsEmptyAndTheLegacyPanelSaysSo) {
    SettingStore::Clear();
    SettingsPanel panel;
    panel.OnInitialized();
    EXPECT_EQ(panel.Selected(), -1);
    EXPECT_EQ(panel.View().Tab(0), nullptr);

    LegacySettingsPanel legacy;
    legacy.OnInitialized();
    Gui gui;
    gui.Draw(legacy);
    EXPECT_EQ(gui.Texts(Gui::Kind::Label), (std::vector<std::string>{"未找到已注册的公共库设置"}));
}

}  // namespace
