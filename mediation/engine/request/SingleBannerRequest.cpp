#include "mediation/engine/request/SingleBannerRequest.h"

#include "mediation/api/ads/SingleBannerAd.h"
#include "mediation/engine/request/BannerLoad.h"

namespace Tarnwick::Core {

SingleBannerRequest::SingleBannerRequest(IRequestGroup& group, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource)
    : BaseRequest(group, std::move(adParam), std::move(tokenSource)),
      _client(ClientAs<ISingleBannerClient>("SingleBannerRequest")) {}

std::shared_ptr<SingleBannerRequest> SingleBannerRequest::Create(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                                 CancelTokenPtr tokenSource) {
    return std::shared_ptr<SingleBannerRequest>(
        new SingleBannerRequest(group, std::move(adParam), std::move(tokenSource)));
}

void SingleBannerRequest::RequestImpl() {
    _client->SetLoadCallback(AdParam()->ReqSdkUnitId, Self<SingleBannerRequest>());
    LoadBanner(*_client, *ReqParam(), AdParam()->ReqSdkUnitId);
}

void SingleBannerRequest::OnLoadSuccess(const PluginAdPtr& pluginAd) {
    OnSuccess(std::make_shared<SingleBannerAd>(Self<IRequest>(), pluginAd));
}

void SingleBannerRequest::OnLoadFailed(const AdErrorPtr& error) { OnFailed(error); }

void SingleBannerRequest::OnFailed(const AdErrorPtr& error) {
    if (HopToMainThread([error](BaseRequest& self) { self.OnFailed(error); })) return;
    _client->StopLoad(AdParam()->ReqSdkUnitId, Self<SingleBannerRequest>());
    BaseRequest::OnFailed(error);
}

}  // namespace Tarnwick::Core
