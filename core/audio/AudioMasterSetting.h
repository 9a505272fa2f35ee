#pragma once
#include <memory>
#include <vector>

#include "core/audio/AudioGroup.h"
#include "core/settings/PackageModuleSettings.h"

namespace Plinthar::Audio {

class AudioMasterSetting : public GameServices::PackageModuleSettings<AudioMasterSetting> {
public:
    // Keep the common descriptor loaded, and ask for it at start.
    bool CommonKeepAlive = false;
    // A missing event throws instead of logging.
    bool ThrowMissingException = true;
    bool FastModeInEditor = true;  // editor only
    std::vector<AudioGroup> Groups;

    const AudioGroup* FindGroup(const std::string& id) const;

    // The shipped settings: groups "Music", "Button" (preloaded) and "UI".
    static std::shared_ptr<AudioMasterSetting> Shipped();
};

}  // namespace Plinthar::Audio
