#pragma once
#include <memory>
#include <optional>
#include <string>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/Platform.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/protocol/IAdClient.h"
#include "mediation/bridge/protocol/IInitializedCallback.h"

namespace Tarnwick::Extension {

// A network's settings record (the platform settings).
struct PlatformInfo;

// One ad network: it starts the network's SDK, makes the ad clients of its
// units and, in test mode, supplies test ids.
class IPlatformClient {
public:
    virtual ~IPlatformClient() = default;
    virtual bool IsSupport(Tarnwick::Api::Platform platform, Tarnwick::Api::AdFormat adFormat) = 0;
    // None when the network has no test app id.
    virtual std::optional<std::string> GetTestAppId() = 0;
    virtual void Initialize(const PlatformInfo& platformInfo,
                            std::shared_ptr<Plugins2::Protocol::IInitializedCallback> callback) = 0;
    virtual std::shared_ptr<Plugins2::Protocol::IAdClient> CreateAdClient(
        const std::shared_ptr<Core::Api::RequestParameter>& reqParam,
        const std::shared_ptr<Core::Api::AdParameter>& adParam) = 0;
    virtual std::string GetTestUnitId(Tarnwick::Api::AdFormat adFormat, const std::string& unitId) = 0;
};

}  // namespace Tarnwick::Extension
