#include "mediation/engine/request/SingleFullScreenRequest.h"

namespace Tarnwick::Core {

SingleFullScreenRequest::SingleFullScreenRequest(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                 CancelTokenPtr tokenSource)
    : SingleUnitRequest(group, std::move(adParam), std::move(tokenSource), "SingleFullScreenRequest") {}

std::shared_ptr<SingleFullScreenRequest> SingleFullScreenRequest::Create(IRequestGroup& group,
                                                                         Api::AdParameterPtr adParam,
                                                                         CancelTokenPtr tokenSource) {
    return std::shared_ptr<SingleFullScreenRequest>(
        new SingleFullScreenRequest(group, std::move(adParam), std::move(tokenSource)));
}

void SingleFullScreenRequest::RequestImpl() {
    Listen();
    _client->LoadAd(AdParam()->ReqSdkUnitId);
}

std::pair<bool, MediationAdPtr> SingleFullScreenRequest::TryGenerateAd() {
    const auto& unitId = AdParam()->ReqSdkUnitId;
    if (!_client->IsReady(unitId)) return {false, nullptr};
    // Its own unit's latest fill: a client shared by two units never hands
    // one request the other's ad.
    auto pluginAd = _client->GetPluginAd(unitId);
    if (!std::dynamic_pointer_cast<const IRevenuePluginAd>(pluginAd)) return {false, nullptr};
    // Done with this ad: the shared client need not hold the request until
    // the unit's next load.
    StopListening();
    return {true, std::make_shared<SingleFullScreenAd>(Self<IRequest>(), pluginAd)};
}

}  // namespace Tarnwick::Core
