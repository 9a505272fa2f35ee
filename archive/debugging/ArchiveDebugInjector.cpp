/*
 * Builds a two-column debug page and switches between two sub-panels that share the right column.
 * OnInitialized creates the widgets and draws the first sub-panel, and OnCreateView later attaches
 * the finished page to its parent. Select redraws the right column, keeping _selected and the one
 * disabled tab in step.
 */
#include "archive/debugging/ArchiveDebugInjector.h"

#include "archive/debugging/ObjectSubPanel.h"
#include "archive/debugging/PreferenceSubPanel.h"
#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"

namespace Plinthar::Archive::Debugging {

using Pryglass::Box::DebugWidget;
using Pryglass::Box::UIFactory;

ArchiveDebugInjector::ArchiveDebugInjector()
    : _subPanels{std::make_unique<PreferenceSubPanel>(), std::make_unique<ObjectSubPanel>()} {}

ArchiveDebugInjector::~ArchiveDebugInjector() {
    // Its widgets' handlers point into this page: they go with it.
    if (auto* child = _child.Get()) engine::Object::Destroy(child->GetGameObject());
}

void ArchiveDebugInjector::OnInitialized() {
    auto* child = UIFactory::CreateAside(DebugWidget::Kind::Element, "ArchiveDebugPanel");
    child->row = true;
    child->flexGrow = 1;
    _child = child;

    auto* left = UIFactory::Add(child, UIFactory::CreateElement(DebugWidget::Kind::Element, "LeftColumn"));
    left->justifyContent = "flex-start";
    auto* right = UIFactory::Add(child, UIFactory::CreateElement(DebugWidget::Kind::Element, "RightPanel"));
    right->marginLeft = 16;
    right->paddingLeft = 16;
    right->flexGrow = 1;
    right->styleClass = "Divider";
    _rightPanel = right;

    // Tabs are added in _subPanels order, so one index serves both lists and _selected.
    _tabs.clear();
    for (std::size_t i = 0; i < _subPanels.size(); ++i) {
        auto* tab = UIFactory::Add(left, UIFactory::CreateTab());
        tab->text = _subPanels[i]->Title();
        tab->fontSize = 20;
        tab->marginLeft = tab->marginRight = 0;
        tab->minWidth = 120;
        tab->marginTop = 16;
        // The index is captured by value because i changes as the loop runs; this stays valid
        // because the destructor destroys the widgets.
        tab->clicked.Add([this, i] { Select(static_cast<int>(i)); });
        _tabs.emplace_back(tab);
    }
    _subPanels[0]->DrawGUI(right->GetRectTransform());
    _tabs[0]->enabled = false;  // the disabled tab marks the one shown
    _selected = 0;
}

void ArchiveDebugInjector::OnCreateView(engine::RectTransform* parent) {
    if (auto* child = _child.Get()) UIFactory::Add(parent, child);
}

void ArchiveDebugInjector::Select(int index) {
    if (index == _selected || index < 0 || index >= static_cast<int>(_subPanels.size())) return;
    auto* right = _rightPanel.Get();
    // Checked before any state changes, so a missing right column leaves the tabs and _selected as
    // they were.
    if (!right) return;
    _tabs[static_cast<std::size_t>(_selected)]->enabled = true;
    _selected = index;
    // Both sub-panels draw into this column, so the old content must go first.
    right->Clear();
    _subPanels[static_cast<std::size_t>(index)]->DrawGUI(right->GetRectTransform());
    _tabs[static_cast<std::size_t>(index)]->enabled = false;
}

DebugWidget* ArchiveDebugInjector::Tab(int index) const {
    return index >= 0 && index < static_cast<int>(_tabs.size()) ? _tabs[static_cast<std::size_t>(index)].Get() : nullptr;
}

}  // namespace Plinthar::Archive::Debugging
