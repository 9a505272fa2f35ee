#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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

    // Whether the start-up waits for the network's own answer before it
    // counts it as started; a platform without a configuration (the core
    // framework, an unknown id) is std::out_of_range "Don't found
    // PlatformConfiguration Annotation for platform {0}".
    static bool IsInitSucceedRequired(Platform platform);
    // (Android, iOS) of the network's match keys; (false, false) without.
    static std::pair<bool, bool> GetMatchKeys(Platform platform);
    // A new ad client of the network's format: a single kind where the
    // network shares one client per format (AppLovin's banners and rewarded
    // ads), a times kind otherwise; none for another format. The platform
    // clients keep the single ones.
    static std::shared_ptr<Plugins2::Protocol::IAdClient> CreateAdClient(Platform platform, AdFormat adFormat);

    // Forgets the kept clients (tests: a new run).
    static void Reset();
};

}  // namespace Tarnwick::Api
