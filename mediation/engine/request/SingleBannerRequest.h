#pragma once
#include <memory>

#include "mediation/api/clients/ClientCallbacks.h"
#include "mediation/api/clients/ClientKinds.h"
#include "mediation/engine/request/BaseRequest.h"

namespace Tarnwick::Core {

// A banner load on the client its format and size share (AppLovin): it
// stays its unit's load listener on that client, so every later load of the
// unit reaches it as a raw load.
class SingleBannerRequest : public BaseRequest, public ILoadCallback {
public:
    static std::shared_ptr<SingleBannerRequest> Create(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                       CancelTokenPtr tokenSource);

    void OnLoadSuccess(const PluginAdPtr& pluginAd) override;
    void OnLoadFailed(const AdErrorPtr& error) override;
    void OnFailed(const AdErrorPtr& error) override;

protected:
    void RequestImpl() override;

private:
    SingleBannerRequest(IRequestGroup& group, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource);
    std::shared_ptr<ISingleBannerClient> _client;
};

}  // namespace Tarnwick::Core
