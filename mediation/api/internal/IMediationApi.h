#pragma once
#include <functional>
#include <memory>

#include "mediation/api/ads/IMediationAd.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/results/SessionResult.h"

namespace Tarnwick::Core::Api {

// One single ad loaded during a session (a raw load of a banner, or a load).
using SingleLoadedHandler = std::function<void(const MediationAdPtr& ad)>;
// The session's one outcome.
using SessionCallback = std::function<void(const SessionResult& result)>;

// The engine's internal face for one placement load; decorators (the
// analytics) wrap the one in force.
class IMediationApi {
public:
    virtual ~IMediationApi() = default;
    virtual void LoadBanner(const std::shared_ptr<BannerRequestParameter>& reqParam,
                            SingleLoadedHandler onRawSingleLoadedEvent, SingleLoadedHandler onSingleLoadedEvent,
                            SessionCallback onSessionCallback) = 0;
    virtual void LoadInterstitial(const RequestParameterPtr& reqParam, SingleLoadedHandler onSingleLoadedEvent,
                                  SessionCallback onSessionCallback) = 0;
    virtual void LoadReward(const RequestParameterPtr& reqParam, SingleLoadedHandler onSingleLoadedEvent,
                            SessionCallback onSessionCallback) = 0;
};

}  // namespace Tarnwick::Core::Api
