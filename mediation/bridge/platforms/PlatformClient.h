#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "mediation/bridge/platforms/IPlatformClient.h"

namespace Tarnwick::Extension {

// What every network's client shares: its start through the plug-in, and no
// test ids of its own.
class PlatformClient : public IPlatformClient {
public:
    explicit PlatformClient(Tarnwick::Api::Platform platform) : _platform(platform) {}

    Tarnwick::Api::Platform Platform() const { return _platform; }

    bool IsSupport(Tarnwick::Api::Platform, Tarnwick::Api::AdFormat) override { return true; }
    std::optional<std::string> GetTestAppId() override { return std::nullopt; }
    // Logs its start and end, and tells `callback` how it ended.
    void Initialize(const PlatformInfo& platformInfo,
                    std::shared_ptr<Plugins2::Protocol::IInitializedCallback> callback) override;
    // Main thread. A banner of a size no network shares fails with
    // "Do not support {0}".
    std::shared_ptr<Plugins2::Protocol::IAdClient> CreateAdClient(
        const std::shared_ptr<Core::Api::RequestParameter>& reqParam,
        const std::shared_ptr<Core::Api::AdParameter>& adParam) override;
    std::string GetTestUnitId(Tarnwick::Api::AdFormat, const std::string& unitId) override { return unitId; }

    // The one shared ad client of each format key that uses a single client.
    static std::map<std::string, std::shared_ptr<Plugins2::Protocol::IAdClient>>& SingleAdClientDict();

protected:
    Tarnwick::Api::Platform _platform;
};

class AdxPlatformClient : public PlatformClient {
public:
    AdxPlatformClient() : PlatformClient(Tarnwick::Api::Platform::Adx) {}
};

class AmazonPlatformClient : public PlatformClient {
public:
    AmazonPlatformClient() : PlatformClient(Tarnwick::Api::Platform::Aps) {}
};

}  // namespace Tarnwick::Extension
