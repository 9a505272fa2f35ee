/*
 * Asks the experiment service which group the player is in and answers later queries from a map of
 * the results. InitAsync empties the map and lets InitGroups find the service, wait for it, fill
 * the map, read the India flag and run CheckMegaLevel, in that order. An exception on the way is
 * logged and ends the start-up there, leaving the later steps undone.
 */
#include "game/services/ABTestManager.h"

#include <stdexcept>

#include "analytics/experiments/ExperimentModule.h"
#include "core/runtime/AbstractPackage.h"
#include "core/runtime/GameContext.h"
#include "engine/core/Debug.h"
#include "game/data/DataCenter.h"
#include "game/data/config/LocalizationManager.h"
#include "game/data/config/Version.h"
#include "game/ui/shell/ToastManager.h"
#include "game/data/records/BiReportData.h"
#include "game/data/records/UserData.h"

using Plinthar::ExperimentGroup;

// Keeps "not in the map" apart from A, which GetExperimentGroup merges. The map's std::less<> lets
// it search by string_view without building a string.
Plinthar::ExperimentGroup ABTestManager::StoredGroup(std::string_view expName) const {
    auto it = _expGroups.find(expName);
    return it == _expGroups.end() ? ExperimentGroup::Invalidate : it->second;
}

Plinthar::ExperimentGroup ABTestManager::GetExperimentGroup(std::string_view expName) const {
    auto group = StoredGroup(expName);
    return group >= ExperimentGroup::B ? group : ExperimentGroup::A;
}

bool ABTestManager::SetExperimentGroup(const std::string& expName, Plinthar::ExperimentGroup group) {
    if (group == ExperimentGroup::Invalidate) return false;
    try {
        if (_expClient == nullptr) throw std::runtime_error("no experiment service");
        // The service switches first; if it throws, the map keeps the old group and the two still
        // agree.
        _expClient->SwitchExperimentGroupRuntime(expName, group);
        _expGroups[expName] = group;
        return true;
    } catch (const std::exception& e) {
        ToastManager::Instance().ShowToast(e.what());
        return false;
    }
}

bool ABTestManager::IsMegaTest() const { return !DataCenter::Instance().UserData().IsMegaTestClose; }

engine::Task<> ABTestManager::InitAsync() {
    _isAndroid = true;
    _expGroups.clear();
    try {
        co_await InitGroups();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("ABTestManager: ") + e.what());
    }
}

engine::Task<> ABTestManager::InitGroups() {
    _expClient = Plinthar::GameServices::GameContext::Resolve<Plinthar::Experiment::IGroupExperiment>();
    if (_expClient == nullptr) throw std::runtime_error("no experiment service is registered.");
    // Only a service that offers IAwaitInit is awaited, and its result is ignored; groups are read
    // after this.
    if (auto* awaitable = dynamic_cast<Plinthar::GameServices::IAwaitInit*>(_expClient)) (void)co_await awaitable->InitTask();
    SetExpGroupsMap();
    _isIndian = LocalizationManager::IsIndian();
    CheckMegaLevel();
}

void ABTestManager::SetExpGroupsMap() {
    _expGroups[WordBrainList] = _expClient->WhichGroup(WordBrainList);
    _expGroups[RewordSceneDelay] = _expClient->WhichGroup(RewordSceneDelay);
    // These two are fixed to B without asking the service.
    _expGroups[LinkTest] = ExperimentGroup::B;
    _expGroups[TpFeedback] = ExperimentGroup::B;
}

void ABTestManager::CheckMegaLevel() {
    static const Version version113("1.1.3");
    static const Version version116("1.1.6");
    auto& data = DataCenter::Instance();
    const auto& last = data.BiReportData().LastVersion;
    // Needs the version of the previous run, so it must come before
    // BiReport::ReportAppUpdateIfNeeded stores the running one.
    const Version lastVersion = last.empty() ? Version::Default() : Version(last);
    auto& user = data.UserData();
    bool noKeys = _isAndroid ? user.TotalTravelKeys <= 0 : user.TotalTravelBoxExpend <= 0;
    // Both version bounds are exclusive, while level 1301 itself counts.
    if (version113 < lastVersion && lastVersion < version116 && noKeys && data.GetNewestClassicLevelID() >= 1301) {
        user.SetMegaTestClose(true);
    }
}
