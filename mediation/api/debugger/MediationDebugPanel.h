#pragma once
#include <string>

#include "debugbox/IUIDebugPanel.h"
#include "engine/scene/Ref.h"

namespace Pryglass::Box {
class DebugWidget;
}

namespace Tarnwick::Core::Debugger {

// The debug box's "Mediation" page, in place of the phone's debugging tool:
// it shows the configuration dump and sets the log switch, the monitor mode
// and the placement states through the same operations as the plug-in's
// commands. Registered in debug packages only.
class MediationDebugPanel : public Pryglass::Box::IUIDebugPanel {
public:
    MediationDebugPanel() = default;
    ~MediationDebugPanel() override;
    MediationDebugPanel(const MediationDebugPanel&) = delete;
    MediationDebugPanel& operator=(const MediationDebugPanel&) = delete;

    std::string Title() const override { return "Mediation"; }
    int Priority() const override { return 0; }
    int Height() const override { return 700; }
    void OnInitialized() override {}
    void OnEnable() override { Refresh(); }
    void OnCreateView(engine::RectTransform* parent) override;
    void OnDisable() override {}
    void OnDestroy() override {}

    // Reads the switches, the placement states and the dump again.
    void Refresh();

    Pryglass::Box::DebugWidget* Root() const { return _root.Get(); }

private:
    void SetPlacementState(int commandState);

    engine::Ref<Pryglass::Box::DebugWidget> _root;
    engine::Ref<Pryglass::Box::DebugWidget> _showLog;
    engine::Ref<Pryglass::Box::DebugWidget> _monitorMode;
    engine::Ref<Pryglass::Box::DebugWidget> _placementId;
    engine::Ref<Pryglass::Box::DebugWidget> _states;
    engine::Ref<Pryglass::Box::DebugWidget> _dump;
};

}  // namespace Tarnwick::Core::Debugger
