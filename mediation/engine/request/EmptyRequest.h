#pragma once
#include <memory>

#include "mediation/engine/request/BaseRequest.h"

namespace Tarnwick::Core {

// A unit of a format no client serves: it fails as soon as it starts.
class EmptyRequest : public BaseRequest {
public:
    static std::shared_ptr<EmptyRequest> Create(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                CancelTokenPtr tokenSource);

protected:
    void RequestImpl() override;

private:
    using BaseRequest::BaseRequest;
};

}  // namespace Tarnwick::Core
