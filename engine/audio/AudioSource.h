#pragma once
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// A one-pole filter's settings. The resonance is kept for callers that
// carry it, but a one-pole filter has no resonance, so mixing ignores it.
struct AudioFilter {
    float cutoffFrequency = 5000.0f;
    float resonanceQ = 1.0f;
};

// Plays one clip at a time, plus any number of one-shots, into a mixer
// group. Playback position and IsPlaying follow the engine's frame clock
// (unscaled time, times the pitch) whichever back end renders the sound, so
// a game reads the same state with or without a device. A call made during
// a frame takes effect from the next frame's time. Main thread only.
class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClipPtr& Clip() const { return clip_; }
    // A different clip stops the source.
    void SetClip(AudioClipPtr clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);    // negative and NaN become 0
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }

    // Seconds into the clip. Set while stopped, it is where the next Play
    // starts; clamped to the clip's length.
    double Time() const;
    void SetTime(double seconds);

    // Starts the clip from the set time (0 unless set since the last stop),
    // restarting it when it plays; a paused source resumes instead. Without
    // a clip nothing plays and a warning is logged.
    void Play();
    // Play after `seconds` of frame time; IsPlaying is true while it waits.
    void PlayDelayed(double seconds);
    // Plays `clip` once over whatever else plays, through this source's
    // volume, pitch, group and filters; Stop ends it too.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    // True while the clip or a one-shot is playing or waiting to start, and
    // not paused.
    bool IsPlaying() const;

    const AudioMixerGroupPtr& OutputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(AudioMixerGroupPtr group) { output_ = std::move(group); }

    // A filter is on while set; nullopt removes it.
    const std::optional<AudioFilter>& LowPassFilter() const { return lowPass_; }
    void SetLowPassFilter(std::optional<AudioFilter> filter);
    const std::optional<AudioFilter>& HighPassFilter() const { return highPass_; }
    void SetHighPassFilter(std::optional<AudioFilter> filter);

private:
    friend class AudioSystem;

    struct Voice {
        AudioClipPtr clip;
        double position = 0.0;  // seconds into the clip
        double delay = 0.0;     // seconds before it starts
        float volumeScale = 1.0f;
        int heldFrame = -1;     // started or resumed in this frame: counts time from the next
    };
    struct Mix {
        std::span<float> out;      // interleaved stereo, added to
        std::vector<float>& work;  // scratch the size of `out`
        int rate;
    };

    // One frame: advances every voice by `seconds` and, with a mix, renders
    // the same stretch of sound into it.
    void Update(double seconds, const Mix* mix);
    bool UpdateVoice(Voice& voice, bool loop, double seconds, const Mix* mix, bool render);
    void ApplyFilters(std::span<float> buffer, int rate);
    int HeldFrame() const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool paused_ = false;
    double startTime_ = 0.0;
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    AudioMixerGroupPtr output_;
    std::optional<AudioFilter> lowPass_;
    std::optional<AudioFilter> highPass_;
    std::array<float, 2> lowPassState_{};
    std::array<float, 2> highPassState_{};
};

}  // namespace engine
