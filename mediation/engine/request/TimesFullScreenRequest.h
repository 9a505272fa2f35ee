#pragma once
#include <memory>

#include "mediation/api/clients/ClientKinds.h"
#include "mediation/engine/request/BaseRequest.h"

namespace Tarnwick::Core {

// A full-screen load on a client of its own: the client's bids and its one
// load outcome become the request's.
class TimesFullScreenRequest : public BaseRequest {
public:
    static std::shared_ptr<TimesFullScreenRequest> Create(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                          CancelTokenPtr tokenSource);

protected:
    void RequestImpl() override;

private:
    TimesFullScreenRequest(IRequestGroup& group, Api::AdParameterPtr adParam, CancelTokenPtr tokenSource);
    std::shared_ptr<IFullScreenClient> _client;
};

}  // namespace Tarnwick::Core
