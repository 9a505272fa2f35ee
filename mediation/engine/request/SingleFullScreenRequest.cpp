#include "mediation/engine/request/SingleFullScreenRequest.h"

#include "mediation/api/ads/SingleFullScreenAd.h"

namespace Tarnwick::Core {

SingleFullScreenRequest::SingleFullScreenRequest(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                 CancelTokenPtr tokenSource)
    : BaseRequest(group, std::move(adParam), std::move(tokenSource)),
      _client(ClientAs<ISingleFullScreenClient>("SingleFullScreenRequest")) {}

std::shared_ptr<SingleFullScreenRequest> SingleFullScreenRequest::Create(IRequestGroup& group,
                                                                         Api::AdParameterPtr adParam,
                                                                         CancelTokenPtr tokenSource) {
    return std::shared_ptr<SingleFullScreenRequest>(
        new SingleFullScreenRequest(group, std::move(adParam), std::move(tokenSource)));
}

void SingleFullScreenRequest::RequestImpl() {
    const auto& unitId = AdParam()->ReqSdkUnitId;
    _client->SetLoadCallback(unitId, Self<SingleFullScreenRequest>());
    _client->LoadAd(unitId);
}

std::pair<bool, MediationAdPtr> SingleFullScreenRequest::TryGenerateAd() {
    const auto& unitId = AdParam()->ReqSdkUnitId;
    if (!_client->IsReady(unitId)) return {false, nullptr};
    // Its own unit's latest fill: a client shared by two units never hands
    // one request the other's ad.
    auto pluginAd = _client->GetPluginAd(unitId);
    if (!std::dynamic_pointer_cast<const IRevenuePluginAd>(pluginAd)) return {false, nullptr};
    return {true, std::make_shared<SingleFullScreenAd>(Self<IRequest>(), pluginAd)};
}

void SingleFullScreenRequest::OnLoadSuccess(const PluginAdPtr& pluginAd) {
    OnSuccess(std::make_shared<SingleFullScreenAd>(Self<IRequest>(), pluginAd));
}

void SingleFullScreenRequest::OnLoadFailed(const AdErrorPtr& error) { OnFailed(error); }

void SingleFullScreenRequest::OnFailed(const AdErrorPtr& error) {
    if (HopToMainThread([error](BaseRequest& self) { self.OnFailed(error); })) return;
    _client->StopLoad(AdParam()->ReqSdkUnitId, Self<SingleFullScreenRequest>());
    BaseRequest::OnFailed(error);
}

}  // namespace Tarnwick::Core
