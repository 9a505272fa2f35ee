#pragma once
#include <memory>

#include "mediation/api/ads/SingleBannerAd.h"
#include "mediation/api/clients/ClientKinds.h"
#include "mediation/engine/request/SingleUnitRequest.h"

namespace Tarnwick::Core {

// A banner load on the client its format and size share (AppLovin): it
// stays its unit's load listener on that client, so every later load of the
// unit reaches it as a raw load.
class SingleBannerRequest : public SingleUnitRequest<ISingleBannerClient, SingleBannerAd> {
public:
    static std::shared_ptr<SingleBannerRequest> Create(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                       CancelTokenPtr tokenSource);

protected:
    void RequestImpl() override;

private:
    SingleBannerRequest(IRequestGroup& group, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource);
};

}  // namespace Tarnwick::Core
