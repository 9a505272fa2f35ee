#pragma once
#include "mediation/bridge/platforms/PlatformClient.h"

namespace Tarnwick::Extension {

// Meta Audience Network: test units are the unit id behind a test creative.
class FaceBookPlatformClient : public PlatformClient {
public:
    FaceBookPlatformClient() : PlatformClient(Tarnwick::Api::Platform::Facebook) {}
    // Another format is std::out_of_range on "adFormat".
    std::string GetTestUnitId(Tarnwick::Api::AdFormat adFormat, const std::string& unitId) override;
};

}  // namespace Tarnwick::Extension
