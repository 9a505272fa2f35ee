/*
 * Works out path and gain by walking up the parents on each call, so a volume change higher up
 * counts at once, with nothing cached to refresh.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::string AudioMixerGroup::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    if (std::isnan(decibels)) return;  // would poison the whole mix
    volumeDb_ = std::clamp(decibels, kSilenceDecibels, kMaxDecibels);
}

float AudioMixerGroup::Gain() const {
    float gain = DecibelsToGain(volumeDb_);
    return parent_ ? gain * parent_->Gain() : gain;
}

float AudioMixerGroup::DecibelsToGain(float decibels) {
    // The formula alone would leave 0.0001 at -80.
    if (decibels <= kSilenceDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
