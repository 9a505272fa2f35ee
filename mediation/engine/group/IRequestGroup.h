#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/engine/request/IRequest.h"
#include "mediation/engine/results/GroupResult.h"

namespace Tarnwick::Core {

class IControllerLogic;

// The requests of a set of units of one placement load, run under one
// strategy, delivering one result.
class IRequestGroup {
public:
    virtual ~IRequestGroup() = default;

    virtual engine::Event<RequestPtr>& OnSingleRequestEvent() = 0;
    virtual engine::Event<MediationAdPtr>& OnSingleBiddingSuccessEvent() = 0;
    virtual engine::Event<RequestPtr, AdErrorPtr>& OnSingleBiddingFailureEvent() = 0;
    virtual engine::Event<MediationAdPtr>& OnRawAdLoadedEvent() = 0;
    virtual engine::Event<MediationAdPtr>& OnSingleLoadedEvent() = 0;
    virtual engine::Event<RequestPtr, AdErrorPtr>& OnSingleFailToLoadEvent() = 0;
    virtual engine::Event<GroupResult>& OnResultEvent() = 0;

    // The logic that made the group, which outlives it.
    virtual IControllerLogic* ControllerLogic() const = 0;
    virtual const std::vector<Api::AdParameterPtr>& Requests() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsFinished() const = 0;
};

}  // namespace Tarnwick::Core
