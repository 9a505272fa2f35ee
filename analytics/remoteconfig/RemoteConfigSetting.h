#pragma once
#include <string>
#include <vector>

#include "core/settings/PackageModuleSettings.h"

namespace Corvelle::RemoteConfig {

// One shipped default value.
struct ConfigValue {
    std::string Key;
    std::string Value;
};

// The remote configuration package's settings.
class RemoteConfigSetting : public Plinthar::GameServices::PackageModuleSettings<RemoteConfigSetting> {
public:
    bool FirebaseEnable = true;
    int CacheExpiration = 6;   // hours
    int DefaultTimeout = 30;   // seconds
    bool ForceUseLocalValue = false;
    std::vector<ConfigValue> ConfigList;
};

}  // namespace Corvelle::RemoteConfig
