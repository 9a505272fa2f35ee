#pragma once
#include <map>
#include <memory>
#include <vector>

#include "mediation/engine/group/BaseRequestGroup.h"

namespace Tarnwick::Core {

// The first MAX cascade: the default unit (the last), then at most one step
// up to the nearest unit whose floor beats the value it loaded. The ad
// carries how the step went, for the analytics.
class CsMaxRequestGroup : public BaseRequestGroup {
public:
    CsMaxRequestGroup(IControllerLogic* controllerLogic, std::vector<Api::AdParameterPtr> requests,
                      const CancelTokenPtr& tokenSource);

    // A unit floored at or below 0 (no entry, or a value that is no number)
    // is never a target.
    static bool IsUpwardTarget(double floorValue, double adValue) { return floorValue > 0 && floorValue > adValue; }

protected:
    void StartRequestGroup() override;

private:
    static engine::Task<> Run(std::shared_ptr<CsMaxRequestGroup> self);

    // The floors of every unit but the last, by unit index.
    std::map<int, double> _prefabValues;
};

}  // namespace Tarnwick::Core
