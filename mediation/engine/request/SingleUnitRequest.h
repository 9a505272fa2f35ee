#pragma once
#include <memory>

#include "mediation/api/clients/ClientCallbacks.h"
#include "mediation/engine/request/BaseRequest.h"

namespace Tarnwick::Core {

// A load on a client its format shares (`Client`): the request registers
// as its unit's load listener on that client for each load, wraps the
// fill in `Ad`, and stops listening when it fails.
template <typename Client, typename Ad>
class SingleUnitRequest : public BaseRequest, public ILoadCallback {
public:
    void OnLoadSuccess(const PluginAdPtr& pluginAd) override { OnSuccess(std::make_shared<Ad>(Self<IRequest>(), pluginAd)); }
    void OnLoadFailed(const AdErrorPtr& error) override { OnFailed(error); }
    void OnFailed(const AdErrorPtr& error) override {
        if (HopToMainThread([error](BaseRequest& self) { self.OnFailed(error); })) return;
        StopListening();
        BaseRequest::OnFailed(error);
    }

protected:
    SingleUnitRequest(IRequestGroup& group, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource, const char* kind)
        : BaseRequest(group, std::move(adParam), std::move(tokenSource)), _client(ClientAs<Client>(kind)) {}

    void Listen() { _client->SetLoadCallback(AdParam()->ReqSdkUnitId, Self<SingleUnitRequest>()); }
    void StopListening() { _client->StopLoad(AdParam()->ReqSdkUnitId, Self<SingleUnitRequest>()); }

    std::shared_ptr<Client> _client;
};

}  // namespace Tarnwick::Core
