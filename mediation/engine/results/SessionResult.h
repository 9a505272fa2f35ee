#pragma once
#include <variant>

#include "mediation/api/ads/IMediationAd.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/results/IAdErrorClient.h"
#include "mediation/engine/results/MediationError.h"

namespace Tarnwick::Core {

// What a whole placement load delivers: the winning ad, or an error, with
// the load's request.
class SessionResult {
public:
    // The request is the ad's own.
    static SessionResult WithSuccess(MediationAdPtr ad);
    static SessionResult WithFailed(MediationError error, Api::RequestParameterPtr req);

    bool Success() const { return _success; }
    const Api::RequestParameterPtr& ReqParam() const { return _reqParam; }
    MediationAdPtr GetResult() const;
    AdErrorPtr GetError() const;

private:
    bool _success = false;
    std::variant<MediationAdPtr, AdErrorPtr> _savedResult;
    Api::RequestParameterPtr _reqParam;
};

}  // namespace Tarnwick::Core
