// What the mixing path renders: gains, resampling, delays and filters,
// measured on the frames the back end receives.
#include <cmath>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneGenerator.h"

using namespace engine;

namespace {

// Capture() sets up a fresh recording, and Step() then adds the frames of that time span to
// captured, as interleaved left and right floats.
class AudioMixdownTest : public qmtest::AudioTest {};

AudioClipPtr Sine(double frequency, int rate = 48000, float amplitude = 0.5f) {
    Tone tone;
    tone.frequency = frequency;
    tone.duration = 1.0;
    tone.amplitude = amplitude;
    // Without attack and release the sine keeps one level throughout, so its RMS is amplitude / √2
    // wherever it is measured.
    tone.attack = tone.release = 0.0;
    tone.sampleRate = rate;
    return ToneGenerator::Generate("sine", tone);
}

// Frequency of the left channel from its rising zero crossings.
double Frequency(std::span<const float> stereo, int rate) {
    // Even indices are the left channel, so i - 2 is the previous left sample. Starting at 2 gives
    // the first comparison a predecessor.
    int rising = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) rising += (stereo[i - 2] < 0.0f && stereo[i] >= 0.0f) ? 1 : 0;
    // Divides the crossings by the seconds played. Over 0.5 s a 440 Hz tone has about 220, so one
    // miscounted crossing shifts the result by 2 Hz, inside the tolerance of 4.
    return rising / (static_cast<double>(stereo.size() / 2) / rate);
}

TEST_F(AudioMixdownTest, GainsOfSourceGroupAndParentsMultiply) {
    struct Case {
        const char* name;
        float musicDb, masterDb, volume;
        bool mute;
        double ratio;
    };
    const double full = 0.5 / std::sqrt(2.0);
    // A gain of -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5, so group and master together
    // give 0.25. At -80 dB the factor is at most 0.0001, which counts as 0 within the tolerance.
    for (auto c : {Case{"unity", 0, 0, 1, false, 1.0}, Case{"group -6 dB", -6.0206f, 0, 1, false, 0.5},
                   Case{"group and master", -6.0206f, -6.0206f, 1, false, 0.25},
                   Case{"group silent", -80, 0, 1, false, 0.0}, Case{"source volume", 0, 0, 0.5f, false, 0.5},
                   Case{"muted", 0, 0, 1, true, 0.0}}) {
        SCOPED_TRACE(c.name);
        captured.clear();
        Capture();
        AudioMixer mixer;
        auto music = mixer.AddGroup("Music");
        // Volumes are set through their exposed names, so both groups are exposed before
        // SetFloat() is called.
        mixer.ExposeVolume("MusicVolume", music);
        mixer.ExposeVolume("MasterVolume", mixer.Master());
        ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.musicDb));
        ASSERT_TRUE(mixer.SetFloat("MasterVolume", c.masterDb));
        // Declared after the mixer and so destroyed before it, while the group it plays into still
        // exists.
        AudioSource source;
        source.SetClip(Sine(1000));
        source.SetOutputAudioMixerGroup(music);
        source.SetVolume(c.volume);
        source.SetMute(c.mute);
        source.Play();
        Step(0.1);
        // 0.1 s at 48000 Hz is 4800 frames of two values each.
        ASSERT_EQ(captured.size(), 4800u * 2);
        EXPECT_NEAR(qmtest::ChannelRms(captured, 0), full * c.ratio, 0.002);
        EXPECT_NEAR(qmtest::ChannelRms(captured, 1), full * c.ratio, 0.002);
    }
}

TEST_F(AudioMixdownTest, ClipRateAndPitchSetThePlayedFrequency) {
    struct Case {
        int clipRate;
        float pitch;
        double expected;
    };
    // A clip recorded at 22050 Hz must be resampled and still sound at 440 Hz; only the pitch
    // moves the tone, so a pitch of 2 gives 880.
    for (auto c : {Case{48000, 1.0f, 440.0}, Case{22050, 1.0f, 440.0}, Case{44100, 2.0f, 880.0}}) {
        SCOPED_TRACE(std::to_string(c.clipRate) + " Hz clip at pitch " + std::to_string(c.pitch));
        captured.clear();
        Capture();
        AudioSource source;
        source.SetClip(Sine(440, c.clipRate));
        source.SetPitch(c.pitch);
        // At pitch 2 the one-second clip lasts just 0.5 s, the whole measured span, so looping
        // keeps it from running out. 440 full cycles fit the clip, so the seam makes no jump.
        source.SetLoop(true);
        source.Play();
        Step(0.5);
        EXPECT_NEAR(Frequency(captured, 48000), c.expected, 4.0);
    }
}

TEST_F(AudioMixdownTest, RenderedFramesKeepPaceWithTheClock) {
    Capture(44100);
    AudioSource source;
    source.SetClip(Sine(440));
    source.Play();
    // 1/60 has no exact binary form. Cutting the count down separately in each frame could give
    // 734 instead of 735 and fall up to 60 frames short over the second.
    for (int i = 0; i < 60; ++i) Step(1.0 / 60.0);
    // 60 frames of 735 at 44.1 kHz, whatever the rounding of each frame.
    EXPECT_EQ(captured.size(), 44100u * 2);
}

TEST_F(AudioMixdownTest, DelayedSoundStartsAtItsMomentWithinTheFrame) {
    Capture();
    AudioSource source;
    source.SetClip(Sine(1000));
    // 0.05 s is 2400 frames, the middle of the 4800 rendered by the single step, so the start must
    // be placed inside the block and not at its edge.
    source.PlayDelayed(0.05);
    Step(0.1);
    std::span<const float> all(captured);
    // Offsets are doubled because each frame holds two values. The comparison with 0.0 is exact:
    // no sample before the start may carry sound.
    EXPECT_EQ(qmtest::ChannelRms(all.subspan(0, 2 * 2400), 0), 0.0);
    EXPECT_NEAR(qmtest::ChannelRms(all.subspan(2 * 2400), 0), 0.5 / std::sqrt(2.0), 0.01);
}

TEST_F(AudioMixdownTest, FiltersCutTheirBand) {
    struct Case {
        const char* name;
        double toneHz;
        std::optional<AudioFilter> lowPass, highPass;
        double minRatio, maxRatio;
    };
    // The tones lie well away from the cut-offs, 8000 Hz being four octaves above 500, so the
    // limits hold without depending on the exact slope.
    for (auto c : {Case{"low-pass keeps lows", 100, AudioFilter{500}, {}, 0.9, 1.01},
                   Case{"low-pass cuts highs", 8000, AudioFilter{500}, {}, 0.0, 0.15},
                   Case{"high-pass cuts lows", 100, {}, AudioFilter{2000}, 0.0, 0.1},
                   Case{"high-pass keeps highs", 8000, {}, AudioFilter{200}, 0.9, 1.01}}) {
        SCOPED_TRACE(c.name);
        // Plays the same tone with or without the filters, so the ratio of two runs leaves only
        // their effect. Each run clears the buffer and uses a new source, so it does not matter
        // which runs first.
        auto rms = [&](bool filtered) {
            captured.clear();
            Capture();
            AudioSource source;
            source.SetClip(Sine(c.toneHz));
            if (filtered) {
                source.SetLowPassFilter(c.lowPass);
                source.SetHighPassFilter(c.highPass);
            }
            source.Play();
            Step(0.1);  // settles the filter
            // Drops the first 0.1 s, where the filter is still settling. The 0.2 s measured next
            // end at 0.3 s, well inside the one-second clip.
            captured.clear();
            Step(0.2);
            return qmtest::ChannelRms(captured, 0);
        };
        const double ratio = rms(true) / rms(false);
        EXPECT_GE(ratio, c.minRatio);
        EXPECT_LE(ratio, c.maxRatio);
    }
}

}  // namespace
