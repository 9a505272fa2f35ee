#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "mediation/api/Platform.h"
#include "mediation/bridge/platforms/IPlatformClient.h"

namespace Tarnwick::Api {

// The networks' platform clients by platform.
class PlatformExtension {
public:
    // The platform's client, made on first use and kept. Main thread.
    static std::shared_ptr<Extension::IPlatformClient> GetPlatformClient(Platform platform);
    // A new client; an unknown platform fails with "Dot support for platform {0}".
    static std::shared_ptr<Extension::IPlatformClient> CreatePlatformClient(Platform platform);
    // A new client's test app id.
    static std::optional<std::string> GetTestAppId(Platform platform);

    // Forgets the kept clients (tests: a new run).
    static void Reset();
};

}  // namespace Tarnwick::Api
