#pragma once
#include "mediation/engine/group/BaseCsMaxV5PlusRequestGroup.h"

namespace Tarnwick::Core {

// Steps up as long as each step brings a higher value, and always starts
// with the unit of the recent fills.
class CsMaxV7RequestGroup : public BaseCsMaxV5PlusRequestGroup {
public:
    CsMaxV7RequestGroup(IControllerLogic* controllerLogic, std::vector<Api::AdParameterPtr> requests,
                        const CancelTokenPtr& tokenSource)
        : BaseCsMaxV5PlusRequestGroup(controllerLogic, std::move(requests), tokenSource, 2147483647) {}

protected:
    engine::Task<Api::AdParameterPtr> FindFirstRequestAdParameterImpl() override { return FindOptimizedAdParameter(); }
};

}  // namespace Tarnwick::Core
