#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "mediation/api/ads/IMediationAd.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/protocol/IAdClient.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Core {

class IRequestGroup;

// Where a request stands; it is finished in Success or Failure.
enum class RequestState { Idle = 0, Progressing = 1, Success = 2, Failure = 3 };

// One load attempt of one ad unit, on behalf of a request group.
class IRequest {
public:
    virtual ~IRequest() = default;

    virtual engine::Event<>& OnAdRequestEvent() = 0;
    virtual engine::Event<MediationAdPtr>& OnAdBiddingSuccessEvent() = 0;
    virtual engine::Event<AdErrorPtr>& OnAdBiddingFailureEvent() = 0;
    virtual engine::Event<MediationAdPtr>& OnRawAdLoadedEvent() = 0;
    virtual engine::Event<MediationAdPtr>& OnAdLoadedEvent() = 0;
    virtual engine::Event<AdErrorPtr>& OnAdFailToLoadEvent() = 0;
    virtual engine::Event<>& OnCompletedEvent() = 0;

    // The owning group, which outlives its requests.
    virtual IRequestGroup* RequestGroup() const = 0;
    virtual Api::RequestParameterPtr ReqParam() const = 0;
    virtual Api::AdParameterPtr AdParam() const = 0;
    virtual std::shared_ptr<Plugins2::Protocol::IAdClient> AdClient() const = 0;

    virtual void Start() = 0;
    virtual void Stop() = 0;
};

using RequestPtr = std::shared_ptr<IRequest>;

}  // namespace Tarnwick::Core
