#pragma once
#include <memory>
#include <string>
#include <vector>

#include "analytics/experiments/Experiments.h"
#include "debugbox/IUIDebugPanel.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace engine {
class RectTransform;
}
namespace Pryglass::Box {
class DebugWidget;
}

namespace Plinthar::Experiment {

// The experiment page of the panel-based debug box: a list of the opened
// experiments, each with its group and source, a group to force, and
// buttons to clear a forced group, show a remote experiment's arguments and
// close the experiment. Opened before the package has started, it shows a
// notice and swaps in the list once the start ends.
class ExperimentUIPanel : public Pryglass::Box::IUIDebugPanel {
public:
    static constexpr float ItemHeight = 260;

    ExperimentUIPanel() = default;
    ~ExperimentUIPanel() override;
    ExperimentUIPanel(const ExperimentUIPanel&) = delete;
    ExperimentUIPanel& operator=(const ExperimentUIPanel&) = delete;

    std::string Title() const override { return "分组实验"; }
    int Priority() const override { return 70; }
    int Height() const override { return 800; }
    void OnInitialized() override;
    void OnEnable() override { IsEnable = true; }
    void OnCreateView(engine::RectTransform* parent) override;
    void OnDisable() override { IsEnable = false; }
    void OnDestroy() override { StopListening(); }

    Pryglass::Box::DebugWidget* ContentRoot() const { return ContentRoot_.Get(); }
    Pryglass::Box::DebugWidget* ExperimentListView() const { return ExperimentListView_.Get(); }

private:
    // Once a frame until the package has started and the page is shown.
    engine::Task<> Listen(engine::CancellationToken token);
    void StopListening();
    void BuildContentRoot();
    Pryglass::Box::DebugWidget* MakeItem();
    void BindItem(Pryglass::Box::DebugWidget* item, int index);
    void Reload();
    void Confirm(const std::shared_ptr<BasicExperiment>& experiment, const std::string& groupName);

    engine::Ref<Pryglass::Box::DebugWidget> ContentRoot_;
    engine::Ref<Pryglass::Box::DebugWidget> ExperimentListView_;
    bool IsEnable = false;
    engine::Ref<engine::RectTransform> Parent;
    std::unique_ptr<engine::CancellationTokenSource> listening_;
    std::vector<std::shared_ptr<BasicExperiment>> items_;
};

}  // namespace Plinthar::Experiment
