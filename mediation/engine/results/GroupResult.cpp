/*
 * Holds a group's outcome in one variant, ad or error, with _ok telling the two getters which side
 * to read.
 */
#include "mediation/engine/results/GroupResult.h"

#include "mediation/engine/results/SimpleErrorClient.h"

namespace Tarnwick::Core {

GroupResult GroupResult::WithSuccess(MediationAdPtr ad) {
    GroupResult result;
    result._ok = true;
    // A null ad still counts as a success: Ok is true while both getters return null.
    result._savedResult = std::move(ad);
    return result;
}

GroupResult GroupResult::WithFailed(MediationError error) {
    GroupResult result;
    result._savedResult = AdErrorPtr(std::make_shared<SimpleErrorClient>(error));
    return result;
}

MediationAdPtr GroupResult::GetResult() const {
    if (!_ok) return nullptr;
    const auto* ad = std::get_if<MediationAdPtr>(&_savedResult);
    return ad ? *ad : nullptr;
}

AdErrorPtr GroupResult::GetError() const {
    if (_ok) return nullptr;
    const auto* error = std::get_if<AdErrorPtr>(&_savedResult);
    return error ? *error : nullptr;
}

}  // namespace Tarnwick::Core
