#include "core/audio/AudioSourcePool.h"

namespace Plinthar::Audio {
namespace {

// The mixer resource as this game ships it: attenuation buses below Master,
// each exposing its volume as "<bus>Volume". The engine has no mixer assets,
// so the resource is built here.
constexpr int kAttenuationBuses = 8;

std::unique_ptr<engine::AudioMixer> MakeMasterMixer() {
    auto mixer = std::make_unique<engine::AudioMixer>("MasterMixer");
    for (int i = 1; i <= kAttenuationBuses; ++i) {
        auto name = "Attenuation" + std::to_string(i);
        auto group = mixer->AddGroup(name);
        mixer->ExposeVolume(name + "Volume", group);
    }
    return mixer;
}

}  // namespace

AudioSourcePool& AudioSourcePool::Instance() {
    static AudioSourcePool pool;
    return pool;
}

AudioSourcePool::AudioSourcePool()
    : sources_([] { return std::make_shared<AudioSourceObject>(); }, {}, {}, {}, true, 10),
      mixer_(MakeMasterMixer()) {
    FillMixerGroups();
}

void AudioSourcePool::FillMixerGroups() {
    mixerGroups_ = mixer_->FindMatchingGroups("Master/");
}

engine::AudioMixerGroupPtr AudioSourcePool::TakeMixerGroup() {
    if (mixerGroups_.empty()) return nullptr;
    auto group = std::move(mixerGroups_.back());
    mixerGroups_.pop_back();
    return group;
}

void AudioSourcePool::ReturnMixerGroup(engine::AudioMixerGroupPtr group) {
    if (group) mixerGroups_.push_back(std::move(group));
}

void AudioSourcePool::Reset() {
    sources_.Clear();
    mixer_ = MakeMasterMixer();
    FillMixerGroups();
}

}  // namespace Plinthar::Audio
