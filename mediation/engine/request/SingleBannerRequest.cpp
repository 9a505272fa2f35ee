/*
 * Creates a banner request and starts its load on a shared client, leaving the outcome callbacks
 * to the SingleUnitRequest base.
 */
#include "mediation/engine/request/SingleBannerRequest.h"

#include "mediation/engine/request/BannerLoad.h"

namespace Tarnwick::Core {

SingleBannerRequest::SingleBannerRequest(IRequestGroup& group, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource)
    : SingleUnitRequest(group, std::move(adParam), std::move(tokenSource), "SingleBannerRequest") {}

std::shared_ptr<SingleBannerRequest> SingleBannerRequest::Create(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                                 CancelTokenPtr tokenSource) {
    return std::shared_ptr<SingleBannerRequest>(
        new SingleBannerRequest(group, std::move(adParam), std::move(tokenSource)));
}

void SingleBannerRequest::RequestImpl() {
    // Listening comes first, so that an outcome reported during the load call already finds this
    // request as the unit's listener.
    Listen();
    LoadBanner(*_client, *ReqParam(), AdParam()->ReqSdkUnitId);
}

}  // namespace Tarnwick::Core
