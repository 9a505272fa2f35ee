#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analytics/experiments/ExperimentGroup.h"
#include "analytics/experiments/ExperimentSettings.h"
#include "core/runtime/PackageModuleBenchmark.h"

namespace Plinthar::Experiment {

// The player's experiment groups.
class IGroupExperiment : public virtual GameServices::IAPI {
public:
    virtual ExperimentGroup WhichGroup(const std::string& name) = 0;
    // Moves the player to `group` of `name` for this run.
    virtual void SwitchExperimentGroupRuntime(const std::string& name, ExperimentGroup group) = 0;
};

// The experiment package. Until the remote distribution is built, the
// groups come from an optional "experiment_groups.json" in the data folder
// ({"name": "B", ...}); a name it does not list is in group A.
class ExperimentModule : public GameServices::PackageModuleBenchmark2<ExperimentSettings>, public IGroupExperiment {
public:
    static constexpr const char* GroupsFileName = "experiment_groups.json";

    std::string Id() const override { return "ExperimentModule"; }

    ExperimentGroup WhichGroup(const std::string& name) override;
    void SwitchExperimentGroupRuntime(const std::string& name, ExperimentGroup group) override;
    // The runtime switches asked for, oldest first (tests).
    const std::vector<std::pair<std::string, ExperimentGroup>>& RuntimeSwitches() const { return switches_; }

    // "A" to "H" as a group; Invalidate for anything else.
    static ExperimentGroup ParseGroup(const std::string& letter);

protected:
    void Init() override;

private:
    void LoadGroupsFile();

    std::map<std::string, ExperimentGroup> groups_;
    std::vector<std::pair<std::string, ExperimentGroup>> switches_;
};

}  // namespace Plinthar::Experiment
