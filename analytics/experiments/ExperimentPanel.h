#pragma once
#include <memory>
#include <string>
#include <vector>

#include "analytics/experiments/Experiments.h"
#include "debugbox/IDebugPanel.h"

namespace Plinthar::Experiment {

// One experiment as the debug pages list it.
struct ExperimentItem {
    explicit ExperimentItem(std::shared_ptr<BasicExperiment> experiment) : Experiment(std::move(experiment)) {}
    std::shared_ptr<BasicExperiment> Experiment;
};

// The experiment page of the immediate-mode debug box: every opened
// experiment with its group, which a tester can force, clear or drop.
// Obsolete: it serves only the older box; ExperimentUIPanel is the page of
// the panel-based one. (No [[deprecated]]: the page list names it, and
// warnings fail the build.)
class ExperimentPanel : public Pryglass::Box::IDebugPanel {
public:
    std::string Title() const override { return "分组实验"; }
    int Priority() const override { return 70; }
    int Height() const override { return 600; }
    bool InterceptTouchEvent() const override { return true; }
    void OnInitialized() override { Reload(); }
    void OnEnable() override { Reload(); }
    void OnDraw() override;
    void OnDisable() override {}
    void OnDestroy() override {}

    const std::vector<ExperimentItem>& Models() const { return *models_; }

private:
    void Reload() { Reload(*models_); }
    static void Reload(std::vector<ExperimentItem>& models);
    void DrawItem(const ExperimentItem& item);
    void ForceGroup(BasicExperiment& experiment, ExperimentGroup group);
    void AskToClear(const std::string& experimentName);

    // Shared with the clear dialog, which may outlive the page.
    std::shared_ptr<std::vector<ExperimentItem>> models_ = std::make_shared<std::vector<ExperimentItem>>();
    float scrollX_ = 0, scrollY_ = 0;
};

}  // namespace Plinthar::Experiment
