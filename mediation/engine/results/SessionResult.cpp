/*
 * Holds a placement load's outcome, ad or error, and keeps the load's request beside it in both
 * cases.
 */
#include "mediation/engine/results/SessionResult.h"

#include "mediation/engine/results/SimpleErrorClient.h"

namespace Tarnwick::Core {

SessionResult SessionResult::WithSuccess(MediationAdPtr ad) {
    SessionResult result;
    result._success = true;
    // The request must be read before the move below empties `ad`. A null ad leaves _reqParam null
    // but is still a success.
    if (ad) result._reqParam = ad->ReqParam();
    result._savedResult = std::move(ad);
    return result;
}

SessionResult SessionResult::WithFailed(MediationError error, Api::RequestParameterPtr req) {
    SessionResult result;
    result._savedResult = AdErrorPtr(std::make_shared<SimpleErrorClient>(error));
    result._reqParam = std::move(req);
    return result;
}

MediationAdPtr SessionResult::GetResult() const {
    if (!_success) return nullptr;
    const auto* ad = std::get_if<MediationAdPtr>(&_savedResult);
    return ad ? *ad : nullptr;
}

AdErrorPtr SessionResult::GetError() const {
    if (_success) return nullptr;
    const auto* error = std::get_if<AdErrorPtr>(&_savedResult);
    return error ? *error : nullptr;
}

}  // namespace Tarnwick::Core
