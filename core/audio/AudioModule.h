#pragma once
#include <string>

#include "core/audio/AudioMasterSetting.h"
#include "core/audio/IAudioMaster.h"
#include "core/runtime/PackageModuleBenchmark.h"

namespace Plinthar::Audio {

// The audio package: plays sounds by event id.
class AudioModule : public GameServices::PackageModuleBenchmark<AudioMasterSetting>, public IAudioMaster {
public:
    std::string Id() const override { return "AudioModule"; }

protected:
    void Init() override;
};

}  // namespace Plinthar::Audio
