#include "analytics/experiments/ExperimentModule.h"

namespace Plinthar::Experiment {

void ExperimentModule::Init() { SetStatus(GameServices::Status::Initialized); }

}  // namespace Plinthar::Experiment
