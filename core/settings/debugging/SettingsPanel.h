#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/settings/SettingsObject.h"
#include "debugbox/IDebugPanel.h"
#include "debugbox/IUIDebugPanel.h"
#include "debugbox/TabbedView.h"
#include "engine/core/Math.h"

namespace Plinthar::GameServices {

// One settings object as the settings pages show it: its text form under
// a title made of its type's name less every "Settings", then every
// "Setting" ("VibrationSettings" gives "Vibration").
struct SettingsDrawer {
    explicit SettingsDrawer(std::shared_ptr<SettingsObject> settings);
    static std::string TitleOf(const std::string& typeName);
    std::shared_ptr<SettingsObject> Settings;
    std::string Title;
};
using LegacySettingsDrawer = SettingsDrawer;

// A drawer per registered settings object, in registration order.
std::vector<SettingsDrawer> CollectDrawers();

// "公共库配置" of the panel-based box: a tab per settings object on the
// left, the chosen one's text on the right. Read-only.
class SettingsPanel : public Pryglass::Box::IUIDebugPanel {
public:
    std::string Title() const override { return "公共库配置"; }
    int Priority() const override { return 9; }
    int Height() const override { return 600; }
    void OnInitialized() override;
    void OnEnable() override {}
    void OnCreateView(engine::RectTransform* parent) override;
    void OnDisable() override {}
    void OnDestroy() override {}

    int Selected() const { return view_.Selected(); }
    const std::vector<SettingsDrawer>& Drawers() const { return drawers_; }
    Pryglass::Box::TabbedView& View() { return view_; }

private:
    std::vector<SettingsDrawer> drawers_;
    Pryglass::Box::TabbedView view_;
};

// "公共库配置" of the immediate-mode box: the titles in a grid of five a
// row over the chosen one's text.
class LegacySettingsPanel : public Pryglass::Box::IDebugPanel {
public:
    std::string Title() const override { return "公共库配置"; }
    int Priority() const override { return 9; }
    int Height() const override { return 600; }
    bool InterceptTouchEvent() const override { return true; }
    void OnInitialized() override;
    void OnEnable() override {}
    void OnDraw() override;
    void OnDisable() override {}
    void OnDestroy() override {}

    int SelectedIndex() const { return selectedIndex_; }
    const std::vector<std::string>& Titles() const { return titles_; }

private:
    std::vector<LegacySettingsDrawer> menus_;
    std::vector<std::string> titles_;
    int selectedIndex_ = 0;
    engine::Vector2 _scrollOffset;
};

}  // namespace Plinthar::GameServices
