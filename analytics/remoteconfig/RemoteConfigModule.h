#pragma once
#include <string>

#include "analytics/remoteconfig/RemoteConfigSetting.h"
#include "core/runtime/PackageModuleBenchmark.h"

namespace Corvelle::RemoteConfig {

// Remote configuration lookup by key.
class IRemoteConfig : public virtual Plinthar::GameServices::IAPI {};

// The remote configuration package.
class RemoteConfigModule : public Plinthar::GameServices::PackageModuleBenchmark<RemoteConfigSetting>,
                           public IRemoteConfig {
public:
    std::string Id() const override { return "RemoteConfigModule"; }

protected:
    void Init() override;
};

}  // namespace Corvelle::RemoteConfig
