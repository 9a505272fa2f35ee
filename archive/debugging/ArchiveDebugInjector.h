#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "debugbox/ISubPanel.h"
#include "debugbox/IUIDebugPanel.h"
#include "engine/scene/Ref.h"

namespace Pryglass::Box {
class DebugWidget;
}

namespace Plinthar::Archive::Debugging {

// The archive page of the debug box: a tab bar on the left with the
// preference and the object page, the chosen one drawn on the right. Made
// only by the box, which finds it through its DebugInjectorAttribute mark;
// it reads files and never writes.
class ArchiveDebugInjector : public Pryglass::Box::IUIDebugPanel {
public:
    ArchiveDebugInjector();
    ~ArchiveDebugInjector() override;
    ArchiveDebugInjector(const ArchiveDebugInjector&) = delete;
    ArchiveDebugInjector& operator=(const ArchiveDebugInjector&) = delete;

    std::string Title() const override { return "存档"; }
    int Priority() const override { return 0; }
    int Height() const override { return 550; }
    // Builds the page; the first sub-panel is shown.
    void OnInitialized() override;
    void OnEnable() override {}
    void OnCreateView(engine::RectTransform* parent) override;
    void OnDisable() override {}
    void OnDestroy() override {}

    // Shows sub-panel `index`, read afresh from the disk; the one shown
    // already (its tab is disabled) changes nothing.
    void Select(int index);

    Pryglass::Box::DebugWidget* Child() const { return _child.Get(); }
    int Selected() const { return _selected; }
    Pryglass::Box::ISubPanel& SubPanel(int index) const { return *_subPanels.at(static_cast<std::size_t>(index)); }
    Pryglass::Box::DebugWidget* Tab(int index) const;
    // Where the shown sub-panel draws.
    Pryglass::Box::DebugWidget* RightPanel() const { return _rightPanel.Get(); }

private:
    engine::Ref<Pryglass::Box::DebugWidget> _child;
    int _selected = 0;
    std::array<std::unique_ptr<Pryglass::Box::ISubPanel>, 2> _subPanels;
    std::vector<engine::Ref<Pryglass::Box::DebugWidget>> _tabs;
    engine::Ref<Pryglass::Box::DebugWidget> _rightPanel;
};

}  // namespace Plinthar::Archive::Debugging
