#pragma once
#include <memory>

#include "mediation/api/clients/ClientCallbacks.h"
#include "mediation/api/clients/ClientKinds.h"
#include "mediation/engine/request/BaseRequest.h"

namespace Tarnwick::Core {

// A full-screen load on the client its format shares (AppLovin rewarded):
// it listens for its unit's next load outcome on that client. Cancelled
// while the client holds a ready revenue ad of its unit, it succeeds with it.
class SingleFullScreenRequest : public BaseRequest, public ILoadCallback {
public:
    static std::shared_ptr<SingleFullScreenRequest> Create(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                           CancelTokenPtr tokenSource);

    void OnLoadSuccess(const PluginAdPtr& pluginAd) override;
    void OnLoadFailed(const AdErrorPtr& error) override;
    void OnFailed(const AdErrorPtr& error) override;

protected:
    std::pair<bool, MediationAdPtr> TryGenerateAd() override;
    void RequestImpl() override;

private:
    SingleFullScreenRequest(IRequestGroup& group, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource);
    std::shared_ptr<ISingleFullScreenClient> _client;
};

}  // namespace Tarnwick::Core
