#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectPool.h"

namespace Plinthar::Audio {

// One pooled engine audio source with the name and active flag of the
// object that carries it under the package's root, "AudioMasterRoot".
struct AudioSourceObject {
    std::string Name;
    bool Active = false;
    engine::AudioSource Source;
};
using AudioSourceObjectPtr = std::shared_ptr<AudioSourceObject>;

// The package's global pool of sources (capacity 10), from which every
// group's own pool takes new ones, and the mixer groups used for
// attenuation. Lives as long as the process. Main thread only.
class AudioSourcePool {
public:
    static constexpr const char* RootName = "AudioMasterRoot";
    static AudioSourcePool& Instance();

    // A source with nothing playing, inactive until its group's pool takes it.
    AudioSourceObjectPtr Get() { return sources_.Get(); }
    void Release(AudioSourceObjectPtr source) { sources_.Release(std::move(source)); }

    // The attenuation groups of the mixer "MasterMixer": taking removes the
    // last free one (none when all are out); returning appends it.
    engine::AudioMixerGroupPtr TakeMixerGroup();
    void ReturnMixerGroup(engine::AudioMixerGroupPtr group);
    engine::AudioMixer& Mixer() { return *mixer_; }
    int FreeMixerGroups() const { return static_cast<int>(mixerGroups_.size()); }

    // Every mixer group free again, the pool emptied (tests).
    void Reset();

private:
    AudioSourcePool();
    void FillMixerGroups();

    engine::ObjectPool<AudioSourceObjectPtr> sources_;
    std::unique_ptr<engine::AudioMixer> mixer_;
    std::vector<engine::AudioMixerGroupPtr> mixerGroups_;
};

}  // namespace Plinthar::Audio
