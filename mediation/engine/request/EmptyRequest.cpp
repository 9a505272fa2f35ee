/*
 * Ends a request from within its own start, with error code -1 and a text naming the format and
 * platform, so the group sees an ordinary failure and no time-out is armed.
 */
#include "mediation/engine/request/EmptyRequest.h"

#include "engine/core/Format.h"
#include "mediation/engine/results/SimpleErrorClient.h"

namespace Tarnwick::Core {

std::shared_ptr<EmptyRequest> EmptyRequest::Create(IRequestGroup& group, Api::AdParameterPtr adParam,
                                                   CancelTokenPtr tokenSource) {
    // Uses new because make_shared cannot reach the non-public constructor.
    return std::shared_ptr<EmptyRequest>(new EmptyRequest(group, std::move(adParam), std::move(tokenSource)));
}

void EmptyRequest::RequestImpl() {
    OnFailed(std::make_shared<SimpleErrorClient>(
        -1, engine::Format("{0} {1} is not support.", Tarnwick::Api::ToString(ReqParam()->AdFormat),
                           Tarnwick::Api::ToString(AdParam()->Platform()))));
}

}  // namespace Tarnwick::Core
