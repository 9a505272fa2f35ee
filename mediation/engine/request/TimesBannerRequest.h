#pragma once
#include <memory>

#include "mediation/api/clients/ClientKinds.h"
#include "mediation/engine/request/BaseRequest.h"

namespace Tarnwick::Core {

// A banner load on a client of its own: the client's bids and loads become
// the request's.
class TimesBannerRequest : public BaseRequest {
public:
    static std::shared_ptr<TimesBannerRequest> Create(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                      CancelTokenPtr tokenSource);

protected:
    void RequestImpl() override;

private:
    TimesBannerRequest(IRequestGroup& group, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource);
    std::shared_ptr<IBannerClient> _client;
};

}  // namespace Tarnwick::Core
