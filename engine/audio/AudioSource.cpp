/*
 * Turns play calls into voices and moves them one frame at a time. Play and PlayDelayed replace
 * the single main voice, PlayOneShot appends to a list, and Update advances them and drops those
 * that have ended. When there is a mix and the gain is above zero, the voices are first summed
 * into a scratch buffer, filtered together, then added to the output; otherwise only their
 * positions move. A source registers with AudioSystem for its whole lifetime, and that system's
 * tick drives Update.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

float NonNegative(float v) { return std::isnan(v) ? 0.0f : std::max(0.0f, v); }

// Adds `voice` from its position on, resampled to `rate` by linear
// interpolation, into `out` (interleaved stereo). Mono feeds both sides.
void RenderVoice(const AudioClip& clip, double position, float volumeScale, bool loop, float pitch,
                 std::span<float> out, int rate) {
    const auto data = clip.Data();
    const auto frames = static_cast<double>(clip.Samples());
    const int channels = clip.Channels();
    if (frames <= 0) return;
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz device steps by
    // 0.91875.
    const double step = static_cast<double>(pitch) * clip.Frequency() / rate;
    double index = position * clip.Frequency();
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        if (index >= frames) {
            if (!loop) break;
            // A high pitch on a short clip can overshoot by more than one length, so a single
            // subtraction would not be enough.
            index = std::fmod(index, frames);
        }
        const auto i0 = static_cast<std::size_t>(index);
        const auto frac = static_cast<float>(index - static_cast<double>(i0));
        std::size_t i1 = i0 + 1;
        // The last frame of a loop blends into frame 0, which avoids a step at the seam. Without a
        // loop it holds its own value, and i1 = 0 is then not read.
        const bool hasNext = static_cast<double>(i1) < frames || loop;
        if (static_cast<double>(i1) >= frames) i1 = 0;
        for (int c = 0; c < 2; ++c) {
            const auto ch = static_cast<std::size_t>(std::min(c, channels - 1));
            const float a = data[i0 * static_cast<std::size_t>(channels) + ch];
            const float b = hasNext ? data[i1 * static_cast<std::size_t>(channels) + ch] : a;
            out[i + static_cast<std::size_t>(c)] += (a + (b - a) * frac) * volumeScale;
        }
        index += step;
    }
}

// One-pole smoothing factor for `cutoff` at `rate`.
float OnePoleCoefficient(float cutoff, int rate) {
    // Keeps the cutoff between 10 Hz and half the rate, so the factor stays between 0 and 1; 5000
    // Hz at 48000 gives about 0.48.
    const double fc = std::min(std::max(10.0, static_cast<double>(cutoff)), rate * 0.5);
    return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * fc / rate));
}

}  // namespace

AudioSource::AudioSource() { AudioSystem::Instance().Add(this); }

AudioSource::~AudioSource() { AudioSystem::Instance().Remove(this); }

int AudioSource::HeldFrame() const {
    return Player::Instance().IsRunningFrame() ? engine::Time::FrameCount() : -1;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    // This also ends one-shots and clears the start time, so a SetTime meant for the new clip has
    // to come after SetClip.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::min(1.0f, NonNegative(volume)); }

void AudioSource::SetPitch(float pitch) { pitch_ = NonNegative(pitch); }

double AudioSource::Time() const { return main_ ? main_->position : startTime_; }

void AudioSource::SetTime(double seconds) {
    const double length = clip_ ? clip_->Length() : 0.0;
    const double t = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, length);
    if (main_) {
        main_->position = t;
    } else {
        startTime_ = t;
    }
}

void AudioSource::Play() {
    if (paused_) {
        UnPause();
        // If only one-shots were paused there is no main voice to resume, and the clip starts
        // below.
        if (main_) return;
    }
    PlayDelayed(0.0);
}

void AudioSource::PlayDelayed(double seconds) {
    if (!clip_) {
        Debug::LogWarning("AudioSource: Play called without a clip.");
        return;
    }
    // The pause flag covers the whole source, so starting the clip also resumes paused one-shots.
    UnPause();
    AudioSystem::Instance().EnsureTicking();
    Voice v;
    v.clip = clip_;
    v.position = startTime_;
    v.delay = std::isnan(seconds) ? 0.0 : std::max(0.0, seconds);
    v.heldFrame = HeldFrame();
    main_ = std::move(v);
    startTime_ = 0.0;
}

// Leaves a pause in place: a one-shot added to a paused source waits for UnPause.
void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("AudioSource: PlayOneShot called without a clip.");
        return;
    }
    AudioSystem::Instance().EnsureTicking();
    Voice v;
    v.clip = std::move(clip);
    v.volumeScale = NonNegative(volumeScale);
    v.heldFrame = HeldFrame();
    oneShots_.push_back(std::move(v));
}

void AudioSource::Pause() {
    // Guarded so that paused_ is set only while there is a voice to resume.
    if (IsPlaying()) paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioSystem::Instance().EnsureTicking();
    // Resumed voices are held like new ones, or they would advance by the time of a frame they
    // spent partly paused.
    const int held = HeldFrame();
    if (main_) main_->heldFrame = held;
    for (auto& v : oneShots_) v.heldFrame = held;
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
    paused_ = false;
    startTime_ = 0.0;
}

bool AudioSource::IsPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }

void AudioSource::SetLowPassFilter(std::optional<AudioFilter> filter) {
    // Changing the cutoff of an active filter keeps its state, so the sound does not jump;
    // switching it on or off starts from zero.
    if (!filter || !lowPass_) lowPassState_ = {};
    lowPass_ = filter;
}

void AudioSource::SetHighPassFilter(std::optional<AudioFilter> filter) {
    if (!filter || !highPass_) highPassState_ = {};
    highPass_ = filter;
}

// Returns false once the voice has ended, which tells Update to drop it.
bool AudioSource::UpdateVoice(Voice& voice, bool loop, double seconds, const Mix* mix, bool render) {
    if (voice.heldFrame >= 0) {
        // A voice started during frame 12 is left untouched by that frame's tick and first
        // advances in frame 13.
        if (voice.heldFrame == engine::Time::FrameCount()) return true;
        voice.heldFrame = -1;
    }
    double elapsed = seconds;
    std::size_t offset = 0;  // output frames of this frame spent waiting
    if (voice.delay > 0.0) {
        if (voice.delay >= seconds) {
            voice.delay -= seconds;
            return true;
        }
        // A delay of 0.005 s in a 0.02 s frame at 48000 Hz leaves 240 output frames silent and
        // plays the remaining 0.015 s.
        elapsed = seconds - voice.delay;
        if (mix) {
            offset = std::min(mix->out.size() / 2, static_cast<std::size_t>(std::lround(voice.delay * mix->rate)));
        }
        voice.delay = 0.0;
    }
    const AudioClip& clip = *voice.clip;
    // Must run before the position advances, since it renders the stretch that starts at the old
    // position.
    if (render) {
        RenderVoice(clip, voice.position, voice.volumeScale, loop, pitch_,
                    std::span<float>(mix->work).subspan(offset * 2), mix->rate);
    }
    voice.position += elapsed * pitch_;
    const double length = clip.Length();
    if (voice.position < length) return true;
    // An empty clip ends even when looping, because fmod by zero would make the position NaN.
    if (loop && length > 0.0) {
        voice.position = std::fmod(voice.position, length);
        return true;
    }
    return false;
}

void AudioSource::ApplyFilters(std::span<float> buffer, int rate) {
    if (lowPass_) {
        const float a = OnePoleCoefficient(lowPass_->cutoffFrequency, rate);
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            // Samples are interleaved, so even and odd indexes keep separate state for left and
            // right.
            float& state = lowPassState_[i % 2];
            state += a * (buffer[i] - state);
            buffer[i] = state;
        }
    }
    if (highPass_) {
        // What a low-pass at the cutoff takes away.
        const float a = OnePoleCoefficient(highPass_->cutoffFrequency, rate);
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            float& state = highPassState_[i % 2];
            state += a * (buffer[i] - state);
            buffer[i] -= state;
        }
    }
}

void AudioSource::Update(double seconds, const Mix* mix) {
    if (paused_ || (!main_ && oneShots_.empty())) return;
    const float groupGain = output_ ? output_->Gain() : 1.0f;
    const float gain = mute_ ? 0.0f : volume_ * groupGain;
    const bool render = mix && gain > 0.0f;
    // The scratch buffer is shared by all sources in a tick and still holds the previous one's
    // sound.
    if (render) std::fill(mix->work.begin(), mix->work.end(), 0.0f);
    if (main_ && !UpdateVoice(*main_, loop_, seconds, mix, render)) {
        main_.reset();
        startTime_ = 0.0;
    }
    std::erase_if(oneShots_, [&](Voice& v) { return !UpdateVoice(v, false, seconds, mix, render); });
    if (render) {
        ApplyFilters(mix->work, mix->rate);
        for (std::size_t i = 0; i < mix->out.size(); ++i) mix->out[i] += mix->work[i] * gain;
    } else {
        // Silent this frame: start the filters fresh when sound comes back.
        lowPassState_ = {};
        highPassState_ = {};
    }
}

}  // namespace engine
