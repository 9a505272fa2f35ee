/*
 * Keeps a mixer's groups in one flat vector, each parent ahead of its subtree, beside a list of
 * named parameters that each point at one group. SetFloat, GetFloat and ClearFloat look a
 * parameter up and go straight to its group, so a volume set on the group directly is also what
 * GetFloat reads. Groups are added but not removed here, which keeps Master at the front.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // The group's constructor is private and open to this class as a friend; std::make_shared
    // could not reach it, hence the plain new.
    groups_.push_back(AudioMixerGroupPtr(new AudioMixerGroup("Master", nullptr, this)));
}

bool AudioMixer::Owns(const AudioMixerGroupPtr& group) const {
    return group && std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

AudioMixerGroupPtr AudioMixer::AddGroup(std::string name, const AudioMixerGroupPtr& parent) {
    // With no parent given, this refers to the element inside groups_, so it must not be read
    // after the insert below, which may move the vector's storage.
    const auto& under = parent ? parent : Master();
    if (!Owns(under)) {
        throw std::invalid_argument("AudioMixer \"" + name_ + "\": the parent of group \"" + name +
                                    "\" belongs to another mixer.");
    }
    if (name.empty() || name.find('/') != std::string::npos) {
        throw std::invalid_argument("AudioMixer \"" + name_ + "\": invalid group name \"" + name + "\".");
    }
    for (auto& g : groups_) {
        if (g->Parent() == under && g->Name() == name) {
            throw std::invalid_argument("AudioMixer \"" + name_ + "\": group \"" + under->Path() + "/" + name +
                                        "\" already exists.");
        }
    }
    auto group = AudioMixerGroupPtr(new AudioMixerGroup(std::move(name), under, this));
    // Keep children right after their parent's subtree so Groups() reads as a tree.
    auto at = std::find(groups_.begin(), groups_.end(), under) + 1;
    // With Master, Music, Drums (under Music) and Sfx, a new child of Music skips Drums, stops at
    // Sfx and lands between them.
    while (at != groups_.end()) {
        bool below = false;
        for (auto p = (*at)->Parent(); p; p = p->Parent()) below = below || p == under;
        if (!below) break;
        ++at;
    }
    groups_.insert(at, group);
    return group;
}

std::vector<AudioMixerGroupPtr> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroupPtr> found;
    for (auto& g : groups_) {
        auto path = g->Path();
        bool match = path.starts_with(subPath);
        // Retries after each slash: "Sfx/" misses "Master/Sfx/Steps" at first, then matches
        // "Sfx/Steps", while "usic" never matches "Master/Music".
        for (std::size_t slash = path.find('/'); !match && slash != std::string::npos;
             slash = path.find('/', slash + 1)) {
            match = std::string_view(path).substr(slash + 1).starts_with(subPath);
        }
        if (match) found.push_back(g);
    }
    return found;
}

void AudioMixer::ExposeVolume(std::string parameter, const AudioMixerGroupPtr& group) {
    if (!Owns(group)) {
        throw std::invalid_argument("AudioMixer \"" + name_ + "\": parameter \"" + parameter +
                                    "\" names a group of another mixer.");
    }
    if (parameter.empty() || Find(parameter)) {
        throw std::invalid_argument("AudioMixer \"" + name_ + "\": parameter \"" + parameter +
                                    "\" is empty or already exposed.");
    }
    parameters_.push_back({std::move(parameter), group, group->VolumeDecibels()});
}

// The result points into parameters_, so it is good only until the next ExposeVolume.
const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    for (auto& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto* p = Find(name);
    if (!p) return false;
    // The group clamps the value: 40 reads back as 20, still with a true result.
    p->group->SetVolumeDecibels(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto* p = Find(name);
    if (!p) return false;
    value = p->group->VolumeDecibels();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto* p = Find(name);
    if (!p) return false;
    p->group->SetVolumeDecibels(p->initial);
    return true;
}

}  // namespace engine
