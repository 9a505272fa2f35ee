#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Plinthar::Audio {

// Which of a sound's clip addresses a trigger plays.
enum class AudioSourceStrategy { Sequence = 0, Reserve = 1, Round = 2, Random = 3, SequenceEnd = 4 };

// One playable event of a group descriptor.
struct AudioReference {
    std::string Id;  // the event id
    std::vector<std::string> AddressKeys;
    std::string Description;
    float DelayTime = 0.0f;  // seconds
    float Pitch = 1.0f;
    float Volume = 1.0f;
    float VolumeAttenuation = 0.0f;
    int RepeatCount = 0;  // -1 loops
    float RepeatInterval = 0.0f;
    int Priority = 128;
    AudioSourceStrategy Strategy = AudioSourceStrategy::Sequence;
    float LowPassCutoffFrequency = 0.0f;
    float LowPassResonance = 0.0f;
    float HighPassCutoffFrequency = 0.0f;
    float HighPassResonance = 0.0f;
};

// A group's descriptor: its references.
struct AudioDescriptor {
    std::string Group;
    std::vector<AudioReference> References;
};

// Which events a group holds, so a lazily loaded group is found by event id.
struct GroupSnapshot {
    std::string groupId;
    std::vector<std::string> actions;
};

// Descriptor files. Both throw std::runtime_error naming `source` for text
// that is not one JSON array of objects with fields of the right types, or
// that has anything after the array.
std::vector<AudioReference> ParseReferences(std::string_view json, const std::string& source);
std::vector<GroupSnapshot> ParseSnapshots(std::string_view json, const std::string& source);

}  // namespace Plinthar::Audio
