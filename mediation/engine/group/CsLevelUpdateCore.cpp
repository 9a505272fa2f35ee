/*
 * Turns the load outcomes of one level-cascade run into a change of the stored level. Create picks
 * the core that fits the conf; outcomes arrive through the Notify methods, which drop units of
 * other platforms and wait until the outcomes point one way. Each core makes at most one attempt,
 * through TryChangeCsLevel, which writes the preferences. A move therefore shows in confs
 * generated later, not in the run being watched.
 */
#include "mediation/engine/group/CsLevelUpdateCore.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "mediation/engine/group/OptimizedCsLevelDecisionMaker.h"
#include "mediation/engine/prefs/AdPrefs.h"

namespace Tarnwick::Core {

std::string ToString(CsPreferFlag flag) {
    switch (flag) {
        case CsPreferFlag::PreferUpgrade: return "PreferUpgrade";
        case CsPreferFlag::PreferMiddleMapping: return "PreferMiddleMapping";
        case CsPreferFlag::PreferDowngrade: return "PreferDowngrade";
    }
    return std::to_string(static_cast<int>(flag));
}

// Members initialise in declaration order: the three public constants read conf before it is moved
// into _conf, and the two after it read _conf. Reordering the declarations could read a moved-from
// conf.
AbsCsLevelUpdateCore::AbsCsLevelUpdateCore(CsConfProvider::Conf conf)
    : OldLevel(conf.Level),
      OriginCsPlatformCount(static_cast<int>(conf.OriginCsPlatformUnits.size())),
      FinalSelectedCsPlatformUnits(conf.OptimizedSelectCsPlatformUnits),
      _conf(std::move(conf)),
      _levelKey(_conf.LevelKey),
      _originCsPlatformUnits(_conf.OriginCsPlatformUnits) {}

std::unique_ptr<ICsLevelUpdateCore> AbsCsLevelUpdateCore::Create(const CsConfProvider::Conf& conf) {
    if (conf.ChosenCsV11OptimizeStrategy) return std::make_unique<OptimizedCsLevelUpdateCore>(conf);
    return std::make_unique<CsLevelUpdateCore>(conf);
}

bool AbsCsLevelUpdateCore::Counts(const Api::AdParameterPtr& adParam) const {
    return adParam && adParam->Platform() == _conf.CsPlatform && OriginCsPlatformCount >= CsConfProvider::MinLevelUnits;
}

int AbsCsLevelUpdateCore::CascadeIndexOf(const std::string& unitId) const {
    auto found = std::find(_originCsPlatformUnits.begin(), _originCsPlatformUnits.end(), unitId);
    return found == _originCsPlatformUnits.end() ? -1 : static_cast<int>(found - _originCsPlatformUnits.begin());
}

void AbsCsLevelUpdateCore::TryChangeCsLevel(CsPreferFlag flag, const std::function<int()>& newLevelProvider) {
    const auto text = engine::Format("{0}_{1}", OldLevel, ToString(flag));
    // The pending text holds both level and flag, such as 4_PreferUpgrade, so a different flag or
    // a level changed in between starts the count again.
    if (AdPrefs::GetCsPreferFlagWithLevel(_levelKey) != text) {
        AdPrefs::UpdateCsPreferFlagWithLevel(_levelKey, text);
        return;
    }
    const int level = newLevelProvider();
    if (level == OldLevel) return;
    AdPrefs::UpdateCsLevel(_levelKey, level);
    AdPrefs::UpdateCsPreferFlagWithLevel(_levelKey, "");
}

CsLevelUpdateCore::CsLevelUpdateCore(CsConfProvider::Conf conf)
    : AbsCsLevelUpdateCore(std::move(conf)), _csAdLoadState(FinalSelectedCsPlatformUnits.size(), AdLoadState::Loading) {}

void CsLevelUpdateCore::NotifyAdLoadSuccess(const MediationAdPtr& ad) {
    if (ad) Record(ad->AdParam(), AdLoadState::LoadSuccess);
}

void CsLevelUpdateCore::NotifyAdLoadFailure(const Api::RequestParameterPtr&, const Api::AdParameterPtr& adParam,
                                            const AdErrorPtr&) {
    Record(adParam, AdLoadState::LoadFailure);
}

void CsLevelUpdateCore::Record(const Api::AdParameterPtr& adParam, AdLoadState state) {
    if (!Counts(adParam)) return;
    const auto& units = FinalSelectedCsPlatformUnits;
    auto found = std::find(units.begin(), units.end(), adParam->SdkUnitId());
    if (found == units.end()) return;
    _csAdLoadState[static_cast<std::size_t>(found - units.begin())] = state;
    if (_isTryUpdateUserLevelCalled || _csAdLoadState.size() < 3) return;

    int position = -1;
    CsPreferFlag flag{};
    // The top unit's outcome is needed first: a middle unit that loads while the top one is still
    // loading decides nothing yet. The third unit's outcome is not consulted.
    if (_csAdLoadState[0] == AdLoadState::LoadSuccess) {
        flag = CsPreferFlag::PreferUpgrade;
        position = 0;
    } else if (_csAdLoadState[0] == AdLoadState::LoadFailure && _csAdLoadState[1] == AdLoadState::LoadSuccess) {
        flag = CsPreferFlag::PreferMiddleMapping;
        position = 1;
    } else if (_csAdLoadState[0] == AdLoadState::LoadFailure && _csAdLoadState[1] == AdLoadState::LoadFailure) {
        flag = CsPreferFlag::PreferDowngrade;
        position = 2;
    } else {
        return;
    }
    // One attempt per run: a later outcome of the same run would otherwise find the pending text
    // just stored, pass for the second sighting and move the level at once.
    _isTryUpdateUserLevelCalled = true;
    // With ten units at level 4 the window is 4 to 6: hit 4 gives level 3, hit 5 keeps 4 and hit 6
    // gives 5. From the default window of 3, 5 and 9 the same positions give levels 2, 4 and 7.
    const int hit = CascadeIndexOf(units[static_cast<std::size_t>(position)]);
    TryChangeCsLevel(flag, [this, hit] { return CsConfProvider::GenerateNewLevel(OriginCsPlatformCount, hit); });
}

OptimizedCsLevelUpdateCore::OptimizedCsLevelUpdateCore(CsConfProvider::Conf conf) : AbsCsLevelUpdateCore(std::move(conf)) {
    const OptimizedCsLevelDecisionMaker maker(_originCsPlatformUnits, _conf.NormalSelectCsPlatformUnits,
                                              _conf.OptimizedSelectCsPlatformUnits);
    _determineUpgradeUnits = maker.DetermineUpgradeUnits();
    _determineDowngradeUnits = maker.DetermineDowngradeUnits();
    _canDowngrade = maker.CanDowngrade();
}

void OptimizedCsLevelUpdateCore::NotifyAdLoadSuccess(const MediationAdPtr& ad) {
    if (!ad || !Counts(ad->AdParam()) || _isTryUpdateUserLevelCalled) return;
    const auto& id = ad->AdParam()->SdkUnitId();
    if (std::find(_determineUpgradeUnits.begin(), _determineUpgradeUnits.end(), id) == _determineUpgradeUnits.end()) {
        return;
    }
    _isTryUpdateUserLevelCalled = true;
    // GenerateCsConf shifts a window only at level 0 or above, so the step does not start from -1.
    // Level 4 becomes 3, and level 0 stays.
    TryChangeCsLevel(CsPreferFlag::PreferUpgrade, [this] { return std::max(0, OldLevel - 1); });
}

void OptimizedCsLevelUpdateCore::NotifyAdLoadFailure(const Api::RequestParameterPtr&, const Api::AdParameterPtr& adParam,
                                                     const AdErrorPtr&) {
    if (!Counts(adParam) || _isTryUpdateUserLevelCalled || !_canDowngrade) return;
    // Each failure strikes its unit off, and only the one that empties the list goes on. Checking
    // `removed` keeps the failure of an unlisted unit from counting when the list was empty from
    // the start.
    const auto removed = std::erase(_determineDowngradeUnits, adParam->SdkUnitId());
    if (removed == 0 || !_determineDowngradeUnits.empty()) return;
    _isTryUpdateUserLevelCalled = true;
    TryChangeCsLevel(CsPreferFlag::PreferDowngrade,
                     [this] { return std::min(OldLevel + 1, OriginCsPlatformCount - 3); });
}

}  // namespace Tarnwick::Core
