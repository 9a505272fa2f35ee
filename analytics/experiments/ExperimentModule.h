#pragma once
#include <string>

#include "analytics/experiments/ExperimentSettings.h"
#include "core/runtime/PackageModuleBenchmark.h"

namespace Plinthar::Experiment {

// The player's experiment groups.
class IGroupExperiment : public virtual GameServices::IAPI {};

// The experiment package.
class ExperimentModule : public GameServices::PackageModuleBenchmark2<ExperimentSettings>, public IGroupExperiment {
public:
    std::string Id() const override { return "ExperimentModule"; }

protected:
    void Init() override;
};

}  // namespace Plinthar::Experiment
