#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioMasterSetting.h"
#include "core/audio/IAudioMaster.h"
#include "core/audio/PlayerPipeLine.h"
#include "core/audio/RuntimeBindService.h"
#include "core/runtime/PackageModuleBenchmark.h"

namespace Plinthar::Audio {

// The audio package: plays events by id through per-group pipelines, with
// descriptors and clips loaded by address from the asset catalogue.
class AudioModule : public GameServices::PackageModuleBenchmark<AudioMasterSetting>, public IAudioMaster {
public:
    AudioModule();
    ~AudioModule() override;

    std::string Id() const override { return "AudioModule"; }

    DefaultAudioHandle Play(const std::string& id) override;
    DefaultAudioHandle Play(const std::string& id, ReferenceSetter setter) override;
    std::vector<DefaultAudioHandle> FindHandles(const std::string& id) override;

    bool IsThrowMissingException() const { return isThrowMissingException_; }
    // Group id to its loaded references.
    std::map<std::string, std::vector<AudioReference>>& ReferencesMap() { return referencesMap_; }
    // The group's pipeline, made on first use.
    PlayerPipeLine& Pipeline(const std::string& group);
    const std::map<std::string, std::shared_ptr<PlayerPipeLine>>& Pipelines() const { return pipelines_; }
    RuntimeBindService* Service() { return service_.get(); }

    // Makes clips loadable by address: WAVE files become engine clips.
    static void RegisterClipLoader();

protected:
    void Init() override;

private:
    std::map<std::string, std::shared_ptr<PlayerPipeLine>> pipelines_;
    std::map<std::string, std::vector<AudioReference>> referencesMap_;
    bool isThrowMissingException_ = true;
    std::unique_ptr<RuntimeBindService> service_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Plinthar::Audio
