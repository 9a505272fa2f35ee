#pragma once
#include <memory>
#include <string>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/Platform.h"
#include "mediation/api/ads/IPluginAd.h"
#include "mediation/bridge/protocol/NativeObject.h"

namespace Tarnwick::Core {

// Turns what the plug-in reported with a fill into a plugin ad.
class IPluginAdFactory {
public:
    virtual ~IPluginAdFactory() = default;
    virtual PluginAdPtr Create(const std::string& unitId, const Plugins2::Protocol::NativeObject& mediationAd) = 0;

    struct Impl {
        // The revenue factory for networks that report revenue, the default
        // one for the others.
        static std::shared_ptr<IPluginAdFactory> Create(Tarnwick::Api::Platform platform,
                                                        Tarnwick::Api::AdFormat adFormat);
    };
};

// Every fill is the one empty plugin ad.
class DefaultPluginAdFactory : public IPluginAdFactory {
public:
    PluginAdPtr Create(const std::string& unitId, const Plugins2::Protocol::NativeObject& mediationAd) override;
};

// A revenue plugin ad read from the fill (throws as RevenuePluginAd does).
class RevenuePluginAdFactory : public IPluginAdFactory {
public:
    PluginAdPtr Create(const std::string& unitId, const Plugins2::Protocol::NativeObject& mediationAd) override;
};

}  // namespace Tarnwick::Core
