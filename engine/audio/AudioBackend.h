#pragma once
#include <span>
#include <string_view>

namespace engine {

// Where mixed sound goes. The audio system keeps playback state itself on
// the frame clock; a back end only takes the rendered frames, so every back
// end shows the game the same positions and the same ends.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    // Frames per second of what Submit takes; 0 when nothing needs rendering.
    virtual int SampleRate() const = 0;
    // One frame's worth of interleaved stereo floats in [-1, 1].
    virtual void Submit(std::span<const float> stereo) = 0;
};

}  // namespace engine
