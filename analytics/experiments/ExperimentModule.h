#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/experiments/ExperimentGroup.h"
#include "analytics/experiments/ExperimentSettings.h"
#include "analytics/experiments/Experiments.h"
#include "core/runtime/PackageModuleBenchmark.h"
#include "engine/tasks/Task.h"

namespace Plinthar::Experiment {

// The player's experiment groups.
class IGroupExperiment : public virtual GameServices::IAPI {
public:
    // Invalidate for a name that is not open.
    virtual ExperimentGroup WhichGroup(const std::string& experimentName) = 0;
    // Forces `group` of `experimentName` until the app restarts.
    virtual void SwitchExperimentGroupRuntime(const std::string& experimentName, ExperimentGroup group) = 0;
};

// The experiment package: opens the local and remote experiments at start,
// reports every group and one user property listing them all.
class ExperimentModule : public GameServices::PackageModuleBenchmark2<ExperimentSettings>, public IGroupExperiment {
public:
    std::string Id() const override { return "ExperimentModule"; }

    ExperimentGroup WhichGroup(const std::string& experimentName) override;
    void SwitchExperimentGroupRuntime(const std::string& experimentName, ExperimentGroup group) override;

    // Throws std::invalid_argument for an experiment that is not open.
    void SwitchExperimentIntoGroupForce(const std::string& experimentName, ExperimentGroup group,
                                        const std::string& referrer, bool serialized = true);
    void CloseExperiment(const std::string& experimentName);
    std::vector<std::shared_ptr<BasicExperiment>> GetAllOpenedExperiments() const;
    LocalExperiment* GetLocalExperiment(const std::string& experimentName) const;
    void OnExperimentGroupChanged(const IExperiment* experiment, const std::string& referrer);

    // The runtime switches made, oldest first (tests).
    const std::vector<std::pair<std::string, ExperimentGroup>>& RuntimeSwitches() const { return switches_; }

    // "23a", or "31n" for a remote experiment without a group.
    static std::string GetReportingMsg(const IExperiment& experiment);
    // The messages in order, duplicates dropped, joined with "_".
    static std::string EncodeExperiments(const std::vector<std::shared_ptr<BasicExperiment>>& experiments);

protected:
    void Init() override;

private:
    engine::Task<> Run();
    void ReportExpGroup(const IExperiment& experiment, const std::string& referrer);
    void SetReportProperty();
    BasicExperiment* Find(const std::string& name) const;

    std::vector<std::pair<std::string, std::shared_ptr<BasicExperiment>>> _experiments;
    std::vector<std::pair<std::string, ExperimentGroup>> switches_;
};

// Static access to the module the registry holds.
class ExperimentClient {
public:
    static constexpr int MaxIDExclude = 1000;
    static constexpr int MinIdInclude = 1;

    static ExperimentModule* ExpClient();
    static bool IsInitialized();
    static void CloseExperiment(const std::string& experimentName);
    static void SwitchExperimentIntoGroupForce(const std::string& experimentName, ExperimentGroup group,
                                               const std::string& referrer, bool serialized = true);
    static std::vector<std::shared_ptr<BasicExperiment>> GetAllOpenedExperiments();
    static LocalExperiment* GetLocalExperiment(const std::string& experimentName);
};

}  // namespace Plinthar::Experiment
