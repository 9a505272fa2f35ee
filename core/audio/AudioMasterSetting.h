#pragma once
#include "core/settings/PackageModuleSettings.h"

namespace Plinthar::Audio {

// The audio package's settings.
class AudioMasterSetting : public GameServices::PackageModuleSettings<AudioMasterSetting> {
public:
    bool CommonKeepAlive = false;
    bool ThrowMissingException = true;
    bool FastModeInEditor = true;
};

}  // namespace Plinthar::Audio
