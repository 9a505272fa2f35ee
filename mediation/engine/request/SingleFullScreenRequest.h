#pragma once
#include <memory>

#include "mediation/api/ads/SingleFullScreenAd.h"
#include "mediation/api/clients/ClientKinds.h"
#include "mediation/engine/request/SingleUnitRequest.h"

namespace Tarnwick::Core {

// A full-screen load on the client its format shares (AppLovin rewarded).
// Cancelled while the client holds a ready revenue ad of its unit, it
// succeeds with it.
class SingleFullScreenRequest : public SingleUnitRequest<ISingleFullScreenClient, SingleFullScreenAd> {
public:
    static std::shared_ptr<SingleFullScreenRequest> Create(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                           CancelTokenPtr tokenSource);

protected:
    std::pair<bool, MediationAdPtr> TryGenerateAd() override;
    void RequestImpl() override;

private:
    SingleFullScreenRequest(IRequestGroup& group, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource);
};

}  // namespace Tarnwick::Core
