#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mediation/api/ads/IMediationAd.h"
#include "mediation/engine/group/CsConfProvider.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Core {

enum class CsPreferFlag { PreferUpgrade = 0, PreferMiddleMapping = 1, PreferDowngrade = 2 };
std::string ToString(CsPreferFlag flag);

// Watches a level-cascade group's outcomes and moves the stored level.
class ICsLevelUpdateCore {
public:
    virtual ~ICsLevelUpdateCore() = default;
    virtual void NotifyAdLoadSuccess(const MediationAdPtr& ad) = 0;
    virtual void NotifyAdLoadFailure(const Api::RequestParameterPtr& reqParam, const Api::AdParameterPtr& adParam,
                                     const AdErrorPtr& errorClient) = 0;
};

class AbsCsLevelUpdateCore : public ICsLevelUpdateCore {
public:
    explicit AbsCsLevelUpdateCore(CsConfProvider::Conf conf);
    // The optimized core when the conf chose the optimized window.
    static std::unique_ptr<ICsLevelUpdateCore> Create(const CsConfProvider::Conf& conf);

    const int OldLevel;
    const int OriginCsPlatformCount;
    const std::vector<std::string> FinalSelectedCsPlatformUnits;

protected:
    // Whether an outcome of this unit can move the level.
    bool Counts(const Api::AdParameterPtr& adParam) const;
    // A level moves only when the same preference shows in two runs in a
    // row: the first sighting is stored as pending, the second applies it.
    void TryChangeCsLevel(CsPreferFlag flag, const std::function<int()>& newLevelProvider);
    int CascadeIndexOf(const std::string& unitId) const;

    CsConfProvider::Conf _conf;
    std::string _levelKey;
    std::vector<std::string> _originCsPlatformUnits;
};

// Decides on the window's first two units: the top one loaded (up), the top
// one failed and the middle one loaded (centre on it), both failed (down).
class CsLevelUpdateCore : public AbsCsLevelUpdateCore {
public:
    enum class AdLoadState { Loading = 0, LoadSuccess = 1, LoadFailure = 2 };

    explicit CsLevelUpdateCore(CsConfProvider::Conf conf);
    void NotifyAdLoadSuccess(const MediationAdPtr& ad) override;
    void NotifyAdLoadFailure(const Api::RequestParameterPtr& reqParam, const Api::AdParameterPtr& adParam,
                             const AdErrorPtr& errorClient) override;

private:
    void Record(const Api::AdParameterPtr& adParam, AdLoadState state);

    std::vector<AdLoadState> _csAdLoadState;
    bool _isTryUpdateUserLevelCalled = false;
};

// For a window moved off cached units: a load above the normal window's top
// moves up one level; failures of all its units that belong to the normal
// window's first two move down one.
class OptimizedCsLevelUpdateCore : public AbsCsLevelUpdateCore {
public:
    explicit OptimizedCsLevelUpdateCore(CsConfProvider::Conf conf);
    void NotifyAdLoadSuccess(const MediationAdPtr& ad) override;
    void NotifyAdLoadFailure(const Api::RequestParameterPtr& reqParam, const Api::AdParameterPtr& adParam,
                             const AdErrorPtr& errorClient) override;

private:
    std::vector<std::string> _determineUpgradeUnits;
    std::vector<std::string> _determineDowngradeUnits;
    bool _canDowngrade = false;
    bool _isTryUpdateUserLevelCalled = false;
};

}  // namespace Tarnwick::Core
