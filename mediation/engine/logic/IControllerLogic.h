#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/request/IRequest.h"
#include "mediation/engine/results/SessionResult.h"

namespace Tarnwick::Core {

// One placement load's decision logic: it runs the request groups and
// delivers one session result per start.
class IControllerLogic {
public:
    virtual ~IControllerLogic() = default;

    virtual engine::Event<RequestPtr>& OnSingleRequestEvent() = 0;
    virtual engine::Event<MediationAdPtr>& OnRawSingleLoadedEvent() = 0;
    virtual engine::Event<MediationAdPtr>& OnSingleLoadedEvent() = 0;
    virtual engine::Event<SessionResult>& OnResultEvent() = 0;

    virtual Api::RequestParameterPtr ReqParam() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

}  // namespace Tarnwick::Core
