#pragma once
#include <memory>
#include <vector>

#include "mediation/engine/logic/ILogicExt.h"

namespace Tarnwick::Core {

class BaseLogic;

// Which logic extensions a load runs.
class FunctionSwitch {
public:
    // A level-cascade load (CsV10, CsV11) with at least one Facebook unit.
    static bool IsBiddingWinRateOptimizationOn(const BaseLogic& logic);
};

// Hands each per-unit event of a logic to its extensions, in list order.
// Made once the logic knows its units and floor price.
class LogicExt : public ILogicExt {
public:
    explicit LogicExt(const BaseLogic& logic);

    void OnSingleAdRequest(const RequestPtr& request) override;
    void OnSingleAdBiddingSuccess(const MediationAdPtr& ad) override;
    void OnSingleAdBiddingFailure(const RequestPtr& request, const AdErrorPtr& error) override;
    void OnSingleAdLoaded(const MediationAdPtr& ad) override;
    void OnSingleAdFailToLoad(const RequestPtr& request, const AdErrorPtr& error) override;
    void Dispose() override;

    const std::vector<std::shared_ptr<ILogicExt>>& Extensions() const { return _logicExtImpls; }

private:
    std::vector<std::shared_ptr<ILogicExt>> _logicExtImpls;
};

}  // namespace Tarnwick::Core
