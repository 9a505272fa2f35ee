#pragma once
#include <memory>

#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/logic/IControllerLogic.h"

namespace Tarnwick::Core {

// Makes the logic of one concurrent mode; none for a request of another.
class ILogicProducer {
public:
    virtual ~ILogicProducer() = default;
    virtual std::shared_ptr<IControllerLogic> ProductLogic(const Api::RequestParameterPtr& reqParam) = 0;
};

}  // namespace Tarnwick::Core
