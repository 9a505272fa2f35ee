#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioMixer;
class AudioMixerGroup;
using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

// One bus of a mixer. Its volume scales what is routed to it and to every
// group below it. A group keeps its parent alive, so a source routed to a
// group stays valid even if the game drops the mixer first.
class AudioMixerGroup {
public:
    // At or below this the group is silent.
    static constexpr float kSilenceDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    const std::string& Name() const { return name_; }
    // Names from the root down, joined by '/': "Master/Music".
    std::string Path() const;
    const AudioMixerGroupPtr& Parent() const { return parent_; }

    float VolumeDecibels() const { return volumeDb_; }
    // Clamped to [kSilenceDecibels, kMaxDecibels]; NaN is ignored.
    void SetVolumeDecibels(float decibels);

    // The linear factor this group and its ancestors apply together.
    float Gain() const;

    static float DecibelsToGain(float decibels);

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, AudioMixerGroupPtr parent, const AudioMixer* mixer)
        : name_(std::move(name)), parent_(std::move(parent)), mixer_(mixer) {}

    std::string name_;
    AudioMixerGroupPtr parent_;
    const AudioMixer* mixer_;  // identity only: never followed
    float volumeDb_ = 0.0f;
};

}  // namespace engine
