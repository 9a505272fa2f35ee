/*
 * Checks the tone's settings, then computes every sample from its frame index alone, with no phase
 * carried along, and copies it to all channels before handing the buffer to AudioClip.
 */
#include "engine/audio/ToneGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace engine {

AudioClipPtr ToneGenerator::Generate(std::string name, const Tone& tone) {
    auto fail = [&](const std::string& what) {
        throw std::invalid_argument("Tone \"" + name + "\": " + what + ".");
    };
    // The comparisons are negated so that NaN, which fails every comparison, is rejected too.
    if (!(tone.frequency > 0.0) || !std::isfinite(tone.frequency)) fail("frequency must be positive");
    if (tone.sampleRate <= 0) fail("sample rate must be positive");
    if (!(tone.duration >= 0.0) || !std::isfinite(tone.duration)) fail("duration must not be negative");
    if (!(tone.attack >= 0.0) || !(tone.release >= 0.0)) fail("attack and release must not be negative");
    if (!(tone.amplitude >= 0.0f && tone.amplitude <= 1.0f)) fail("amplitude must be within [0, 1]");

    // 0.25 s at 44100 Hz gives 11025 frames; a zero duration gives an empty buffer.
    const auto frames = static_cast<std::size_t>(std::llround(tone.duration * tone.sampleRate));
    const auto channels = static_cast<std::size_t>(std::max(tone.channels, 1));
    std::vector<float> data(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / tone.sampleRate;
        const double phase = std::fmod(t * tone.frequency, 1.0);
        const double wave = tone.waveform == Waveform::Sine ? std::sin(2.0 * std::numbers::pi * phase)
                                                            : (phase < 0.5 ? 1.0 : -1.0);
        double envelope = 1.0;
        // The lower of the two ramps wins. With the default times the envelope is 0.5 at 0.0025 s
        // and again at 0.225 s; when attack and release overlap, the tone turns down before
        // reaching its peak.
        if (tone.attack > 0.0) envelope = std::min(envelope, t / tone.attack);
        if (tone.release > 0.0) envelope = std::min(envelope, (tone.duration - t) / tone.release);
        const auto s = static_cast<float>(wave * std::clamp(envelope, 0.0, 1.0) * tone.amplitude);
        for (std::size_t c = 0; c < channels; ++c) data[i * channels + c] = s;
    }
    // The clip checks the channel count.
    return AudioClip::FromSamples(std::move(name), std::move(data), tone.channels, tone.sampleRate);
}

}  // namespace engine
