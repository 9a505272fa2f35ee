#include "game/services/ABTestManager.h"

#include "game/data/DataCenter.h"

Plinthar::ExperimentGroup ABTestManager::GetExperimentGroup(std::string_view experiment) const {
    auto it = groups_.find(experiment);
    return it == groups_.end() ? Plinthar::ExperimentGroup::A : it->second;
}

void ABTestManager::SetExperimentGroup(const std::string& experiment, Plinthar::ExperimentGroup group) {
    groups_[experiment] = group;
}

bool ABTestManager::IsMegaTest() const { return !DataCenter::Instance().UserData().IsMegaTestClose; }

engine::Task<> ABTestManager::InitAsync() {
    isAndroid = true;
    co_return;
}
