#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square };

// A plain tone with a linear attack and release, for placeholder sounds and
// test signals.
struct Tone {
    Waveform waveform = Waveform::Sine;
    double frequency = 440.0;  // Hz
    double duration = 0.25;    // seconds
    float amplitude = 0.5f;    // peak, 0 to 1
    double attack = 0.005;     // seconds from silence to the peak
    double release = 0.05;     // seconds from the peak back to silence, ending the tone
    int sampleRate = 44100;
    int channels = 1;
};

class ToneGenerator {
public:
    // Same tone, same samples. Throws std::invalid_argument for a frequency,
    // rate or channel count a clip cannot have, a negative time, or an
    // amplitude outside [0, 1].
    static AudioClipPtr Generate(std::string name, const Tone& tone);
};

}  // namespace engine
