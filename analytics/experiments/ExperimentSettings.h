#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/settings/PackageModuleSettings.h"

namespace Plinthar::Experiment {

enum class TargetObject { All = 0, OnlyNewUser = 1, OnlyOldUser = 2 };
enum class RegroupStrategy { RegroupAll = 0 };

// One experiment grouped on the device by weights.
struct LocalExpConfig {
    std::string name;
    int id = 0;
    std::vector<int> weights;
    TargetObject targetObject = TargetObject::All;
    RegroupStrategy strategy = RegroupStrategy::RegroupAll;
};

// What the experiments need at start.
struct InitialConfiguration {
    int RemoteTimeoutInMs = 0;
};

// The experiment package's settings.
class ExperimentSettings : public GameServices::PackageModuleSettings2<ExperimentSettings> {
public:
    std::vector<std::string> RemoteExperiments;
    std::function<InitialConfiguration()> InitProvider;
    std::vector<LocalExpConfig> LocalExperiments;
};

}  // namespace Plinthar::Experiment
