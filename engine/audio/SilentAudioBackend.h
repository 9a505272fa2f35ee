#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

// For machines without a sound device (CI, servers): nothing is rendered,
// while sources still play, end and loop on the frame clock.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "silent"; }
    int SampleRate() const override { return 0; }
    void Submit(std::span<const float>) override {}
};

}  // namespace engine
