/*
 * Shows the stored settings objects as text in two debug boxes. Both panels take their drawers
 * from the store once, in OnInitialized, so a type registered later gets no tab until that runs
 * again. The panel-based one builds its tabs up front and attaches the view when asked; the
 * immediate-mode one draws the chosen text anew on each OnDraw.
 */
#include "core/settings/debugging/SettingsPanel.h"

#include "core/runtime/TypeName.h"
#include "core/settings/SettingStore.h"
#include "debugbox/DebugGui.h"
#include "debugbox/UIFactory.h"

namespace Plinthar::GameServices {

using Pryglass::Box::DebugGui;
using Pryglass::Box::GuiOptions;
using Pryglass::Box::UIFactory;

namespace {

// The word must not be empty, or the search would never end.
void EraseAll(std::string& text, const std::string& word) {
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
}

}  // namespace

SettingsDrawer::SettingsDrawer(std::shared_ptr<SettingsObject> settings)
    : Settings(std::move(settings)), Title(TitleOf(TypeNameOf(*Settings))) {}

std::string SettingsDrawer::TitleOf(const std::string& typeName) {
    std::string title = typeName;
    // The longer word goes first: erasing "Setting" first would turn "VibrationSettings" into
    // "Vibrations".
    EraseAll(title, "Settings");
    EraseAll(title, "Setting");
    return title;
}

std::vector<SettingsDrawer> CollectDrawers() {
    std::vector<SettingsDrawer> drawers;
    for (auto& settings : SettingStore::GetAllSettings()) {
        if (settings) drawers.emplace_back(std::move(settings));
    }
    return drawers;
}

void SettingsPanel::OnInitialized() {
    // Filled before the view is built, because the page callback looks drawers up by tab index.
    drawers_ = CollectDrawers();
    std::vector<std::string> titles;
    for (const auto& drawer : drawers_) titles.push_back(drawer.Title);
    Pryglass::Box::TabbedViewStyle style;
    style.name = "SettingsContainer";
    style.tabBarName = "SettingsTabs";
    style.pageName = "SettingsText";
    style.tabBarScrolls = true;
    style.tabBarJustify = "space-between";
    style.pageScrolls = true;
    style.tabMarginTop = style.tabMarginBottom = 8;
    view_.Build(style, titles, [this](int index, engine::RectTransform* page) {
        auto* label = UIFactory::Add(page, UIFactory::CreateLabel());
        label->text = drawers_[static_cast<std::size_t>(index)].Settings->ToString();
        label->wrap = true;
        // Keeps markup-like characters in a settings text from being read as formatting.
        label->richText = false;
    });
}

void SettingsPanel::OnCreateView(engine::RectTransform* parent) {
    if (auto* child = view_.Root()) UIFactory::Add(parent, child);
}

void LegacySettingsPanel::OnInitialized() {
    menus_ = CollectDrawers();
    titles_.clear();
    for (const auto& drawer : menus_) titles_.push_back(drawer.Title);
    selectedIndex_ = 0;
}

void LegacySettingsPanel::OnDraw() {
    if (menus_.empty()) {
        DebugGui::Label("未找到已注册的公共库设置");
        return;
    }
    GuiOptions grid;
    grid.expandWidth = true;
    selectedIndex_ = DebugGui::SelectionGrid(selectedIndex_, titles_, 5, grid);
    // With no valid choice the grid alone is drawn, and menus_ is not indexed out of range.
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(menus_.size())) return;
    GuiOptions view;
    view.expandWidth = true;
    // The offset is kept between draws so the scroll position lasts; each begin needs its matching
    // end below.
    _scrollOffset = DebugGui::BeginScrollView(_scrollOffset, view);
    GuiOptions text;
    text.wrap = true;
    DebugGui::Label(menus_[static_cast<std::size_t>(selectedIndex_)].Settings->ToString(), text);
    DebugGui::EndScrollView();
}

}  // namespace Plinthar::GameServices
