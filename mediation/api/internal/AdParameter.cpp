/*
 * Orders network units by eCPM and describes them as text for logs.
 */
#include "mediation/api/internal/AdParameter.h"

#include <cmath>

#include "engine/core/Format.h"

namespace Tarnwick::Core::Api {
namespace {

// NaN is handled first because both < and > are false for it, which would make it equal to every
// number.
int CompareFloats(float left, float right) {
    if (std::isnan(left)) return std::isnan(right) ? 0 : -1;
    if (std::isnan(right)) return 1;
    return left < right ? -1 : (left > right ? 1 : 0);
}

}  // namespace

int AdParameter::CompareTo(const AdParameter* other) const {
    if (other == nullptr) return 1;
    // The arguments are swapped to sort downwards: 5 against another's 2 compares (2, 5) and gives
    // -1, so the 5 comes first.
    return CompareFloats(other->ECpm(), ECpm());
}

std::string AdParameter::ToString() const {
    // The network's client serves one platform; its name says which.
    const std::string client = PlatformClient ? Tarnwick::Api::ToString(Platform()) : std::string("null");
    return engine::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "PlatformClient", client, "Medium",
                          Medium.ToString(), "AdStep", AdStep, "ReqSdkUnitId", ReqSdkUnitId);
}

std::string AdParameter::ToSimpleString() const {
    return engine::Format("{0}: {1}, {2}, {3}: {4}", "AdStep", AdStep, Medium.ToString(), "ReqSdkUnitId",
                          ReqSdkUnitId);
}

}  // namespace Tarnwick::Core::Api
