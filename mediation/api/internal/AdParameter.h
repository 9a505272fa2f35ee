#pragma once
#include <memory>
#include <string>

#include "mediation/api/Platform.h"
#include "mediation/engine/config/PlatformMedium.h"

namespace Tarnwick::Extension {
class IPlatformClient;
}

namespace Tarnwick::Core::Api {

// One network unit of a placement load: the configured medium, the client
// of its network and the unit id asked of the network (a test id in test
// mode).
class AdParameter {
public:
    AdParameter(Extension::IPlatformClient* platformClient, std::string reqSdkUnitId, PlatformMedium medium)
        : PlatformClient(platformClient),
          Medium(std::move(medium)),
          AdStep(Medium.Index),
          ReqSdkUnitId(std::move(reqSdkUnitId)) {}

    // The network's client lives for the process.
    Extension::IPlatformClient* PlatformClient = nullptr;
    PlatformMedium Medium;
    int AdStep = 0;
    std::string ReqSdkUnitId;
    std::string RequestType;
    int DownwardTimes = 0;

    const std::string& SdkUnitId() const { return Medium.placement_id; }
    const std::string& SdkAppID() const { return Medium.placement_app_id; }
    Tarnwick::Api::Platform Platform() const { return Medium.Platform(); }
    float ECpm() const { return Medium.extra_data.ecpm; }

    // Orders the highest eCPM first: none sorts last (1), and otherwise the
    // other's eCPM is compared with this one's (NaN below every number).
    int CompareTo(const AdParameter* other) const;
    std::string ToString() const;
    std::string ToSimpleString() const;
};

using AdParameterPtr = std::shared_ptr<AdParameter>;

}  // namespace Tarnwick::Core::Api
