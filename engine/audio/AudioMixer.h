#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// A tree of groups under "Master" and the float parameters it exposes by
// name. Each exposed parameter drives one group's volume in decibels, so
// the game turns a bus down with SetFloat("MusicVolume", -10).
// Main thread only, like the sources routed to it.
class AudioMixer {
public:
    explicit AudioMixer(std::string name = "AudioMixer");
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return name_; }
    const AudioMixerGroupPtr& Master() const { return groups_.front(); }
    // Every group, parents before children, in the order they were added.
    const std::vector<AudioMixerGroupPtr>& Groups() const { return groups_; }

    // Adds a group under `parent` (Master when null). Throws
    // std::invalid_argument for an empty name, one holding '/', a name its
    // siblings already use, or a parent of another mixer.
    AudioMixerGroupPtr AddGroup(std::string name, const AudioMixerGroupPtr& parent = nullptr);

    // Groups whose path starts with `subPath` at a name boundary, in order:
    // "Master/" gives everything below Master, "Music" finds "Master/Music"
    // and its children, "" gives every group.
    std::vector<AudioMixerGroupPtr> FindMatchingGroups(std::string_view subPath) const;

    // Exposes `group`'s volume (decibels) as `parameter`; its value now is
    // what ClearFloat returns to. Throws std::invalid_argument for an empty
    // or already exposed name, or a group of another mixer.
    void ExposeVolume(std::string parameter, const AudioMixerGroupPtr& group);

    // False, changing nothing, when no parameter has that name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // Back to the value it had when exposed.
    bool ClearFloat(std::string_view name);

private:
    struct Parameter {
        std::string name;
        AudioMixerGroupPtr group;
        float initial;
    };
    const Parameter* Find(std::string_view name) const;
    bool Owns(const AudioMixerGroupPtr& group) const;

    std::string name_;
    std::vector<AudioMixerGroupPtr> groups_;
    std::vector<Parameter> parameters_;
};

}  // namespace engine
