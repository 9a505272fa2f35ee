#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Decoded sound kept in memory as interleaved float PCM in [-1, 1], mono or
// stereo. Immutable once made, so sources and the mixer share it freely.
class AudioClip {
public:
    // Throws std::invalid_argument for 0 or more than 2 channels, a rate that
    // is not positive, a sample count that does not divide into frames, or a
    // sample that is not finite.
    static AudioClipPtr FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                    int frequency);

    // Decodes a RIFF WAVE file (PCM, float, IMA/MS ADPCM, a-law, mu-law).
    // More than two channels are mixed down to stereo. Throws
    // std::runtime_error naming the clip and the reason on bytes it cannot
    // decode.
    static AudioClipPtr FromWav(std::string name, std::span<const std::uint8_t> bytes);

    // A 16-bit PCM WAVE file of this clip, as tools write sounds to disk.
    std::vector<std::uint8_t> ToWav() const;

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // Frames (one sample per channel each).
    int Samples() const { return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_)); }
    double Length() const { return static_cast<double>(Samples()) / frequency_; }
    std::span<const float> Data() const { return data_; }

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
};

}  // namespace engine
