#pragma once
#include <cstdint>
#include <vector>

namespace Plinthar::Kit::Vibrate {

enum class AndroidVibrationType { Default = 0, OneShot = 1, DefaultWaveForm = 2, WaveForm = 3, PredefineEffect = 4 };

// Android's own predefined effect numbers, passed to the plug-in unchanged.
enum class PredefineEffect { Click = 0, DoubleClick = 1, Tick = 2, HeavyClick = 5 };

// One custom vibration level.
struct AndroidLevel {
    std::vector<std::int64_t> Timings;    // waveform segment lengths, ms
    std::vector<std::int32_t> Amplitudes; // waveform amplitudes, or the one-shot's in [0]
    AndroidVibrationType Type = AndroidVibrationType::Default;
    std::int32_t Repeat = 0;              // the waveform's repeat argument; -1: no repeat
    float Duration = 0.0f;                // seconds
    PredefineEffect Effect = PredefineEffect::Click;
};

// Configuration only: no service reads it.
struct AppleLevel {
    float Intensity = 0.0f;
    float Sharpness = 0.0f;
    float Duration = 0.0f;
    bool Continuous = false;
};

}  // namespace Plinthar::Kit::Vibrate
