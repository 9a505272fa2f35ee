/*
 * Loads a banner on the client the request obtained in its constructor, with the client's events
 * wired to the request at creation and not at each load.
 */
#include "mediation/engine/request/TimesBannerRequest.h"

#include "mediation/api/ads/TimesBannerAd.h"
#include "mediation/engine/request/BannerLoad.h"
#include "mediation/engine/request/TimesSubscription.h"

namespace Tarnwick::Core {

TimesBannerRequest::TimesBannerRequest(IRequestGroup& group, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource)
    : BaseRequest(group, std::move(adParam), std::move(tokenSource)),
      _client(ClientAs<IBannerClient>("TimesBannerRequest")) {}

std::shared_ptr<TimesBannerRequest> TimesBannerRequest::Create(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                               CancelTokenPtr tokenSource) {
    std::shared_ptr<TimesBannerRequest> request(
        new TimesBannerRequest(group, std::move(adParam), std::move(tokenSource)));
    // Needs the finished shared_ptr, because the handlers keep a weak_ptr made from it, which the
    // constructor could not supply.
    SubscribeTimesClient<TimesBannerAd>(*request->_client, request);
    return request;
}

void TimesBannerRequest::RequestImpl() { LoadBanner(*_client, *ReqParam(), AdParam()->ReqSdkUnitId); }

}  // namespace Tarnwick::Core
