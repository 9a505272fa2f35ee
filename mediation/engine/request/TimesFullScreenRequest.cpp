/*
 * Loads a full-screen ad on the client obtained in the constructor; Create wires that client's
 * events to the request before handing it out, so the handlers are in place when RequestImpl runs.
 */
#include "mediation/engine/request/TimesFullScreenRequest.h"

#include "mediation/api/ads/TimesFullScreenAd.h"
#include "mediation/engine/request/TimesSubscription.h"

namespace Tarnwick::Core {

TimesFullScreenRequest::TimesFullScreenRequest(IRequestGroup& group, Api::AdParameterPtr adParam,
                                               CancelTokenPtr tokenSource)
    : BaseRequest(group, std::move(adParam), std::move(tokenSource)),
      _client(ClientAs<IFullScreenClient>("TimesFullScreenRequest")) {}

std::shared_ptr<TimesFullScreenRequest> TimesFullScreenRequest::Create(IRequestGroup& group,
                                                                       Api::AdParameterPtr adParam,
                                                                       CancelTokenPtr tokenSource) {
    std::shared_ptr<TimesFullScreenRequest> request(
        new TimesFullScreenRequest(group, std::move(adParam), std::move(tokenSource)));
    SubscribeTimesClient<TimesFullScreenAd>(*request->_client, request);
    return request;
}

// Sets no listener, unlike SingleFullScreenRequest: the handlers added in Create bring back the
// outcome.
void TimesFullScreenRequest::RequestImpl() { _client->LoadAd(AdParam()->ReqSdkUnitId); }

}  // namespace Tarnwick::Core
