/*
 * Gathers the environment pages into two panels, one built from widgets with a tab bar and one
 * redrawn in immediate mode. Both fill their page list in the constructor and take the titles from
 * it in OnInitialized, so a page's position in the list is also its tab index.
 */
#include "debugbox/environment/EnvironmentPanel.h"

#include "debugbox/DebugGui.h"
#include "debugbox/UIFactory.h"
#include "debugbox/environment/EnvironmentDumps.h"

namespace Pryglass::Box {

EnvironmentPanel::EnvironmentPanel() {
    _subPanels.push_back(std::make_unique<SystemDump>());
    _subPanels.push_back(std::make_unique<ScreenDump>());
    _subPanels.push_back(std::make_unique<MemoryDump>());
    _subPanels.push_back(std::make_unique<EnvironmentDump>());
    _subPanels.push_back(std::make_unique<QualityOperator>());
}

void EnvironmentPanel::OnInitialized() {
    std::vector<std::string> titles;
    for (const auto& page : _subPanels) titles.push_back(page->Title());
    TabbedViewStyle style;
    style.tabBarJustify = "space-around";
    // The index handed back selects the page at the same position in _subPanels, so titles and
    // pages must keep the same order. The callback captures this and is valid only while the panel
    // exists.
    view_.Build(style, titles, [this](int index, engine::RectTransform* page) {
        _subPanels[static_cast<std::size_t>(index)]->DrawGUI(page);
    });
}

void EnvironmentPanel::OnCreateView(engine::RectTransform* parent) {
    if (auto* child = view_.Root()) UIFactory::Add(parent, child);
}

LegacyEnvironmentPanel::LegacyEnvironmentPanel() {
    _subPanels.push_back(std::make_unique<LegacySystemDump>());
    _subPanels.push_back(std::make_unique<LegacyScreenDump>());
    _subPanels.push_back(std::make_unique<LegacyMemoryDump>());
    _subPanels.push_back(std::make_unique<LegacyEnvironmentDump>());
    _subPanels.push_back(std::make_unique<LegacyQualityOperator>());
}

void LegacyEnvironmentPanel::OnInitialized() {
    _selected = 0;
    // Cleared first so that initializing again does not list each title twice.
    _titles.clear();
    for (const auto& page : _subPanels) _titles.push_back(page->Title());
}

void LegacyEnvironmentPanel::OnDraw() {
    GuiOptions grid;
    grid.expandWidth = true;
    _selected = DebugGui::SelectionGrid(_selected, _titles, 5, grid);
    interceptTouchEvent_ = DebugGui::Toggle(interceptTouchEvent_, "当前页卡拦截事件");
    // Guards the lookup: with five pages, a selection of -1 or 5 draws the grid and the toggle but
    // no page. The null parent is fine because the legacy pages ignore that argument.
    if (_selected >= 0 && _selected < static_cast<int>(_subPanels.size())) {
        _subPanels[static_cast<std::size_t>(_selected)]->DrawGUI(nullptr);
    }
}

}  // namespace Pryglass::Box
