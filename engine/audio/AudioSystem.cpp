#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem& AudioSystem::Instance() {
    // Never destroyed: sources held by other process-wide objects (the audio
    // package's pools) may be freed after any static of ours at exit.
    static AudioSystem* system = new AudioSystem;
    return *system;
}

AudioBackend& AudioSystem::Backend() {
    if (!backend_) UseDefaultBackend();
    return *backend_;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // The old device closes before a new one opens.
    backend_.reset();
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    pendingFrames_ = 0.0;
}

void AudioSystem::UseSilentBackend() { UseBackend(std::make_unique<SilentAudioBackend>()); }

void AudioSystem::UseDefaultBackend() {
    backend_.reset();
    std::string error;
    std::unique_ptr<AudioBackend> device = SdlAudioBackend::Open(error);
    // SDL's dummy driver takes every sample and plays none: mixing for it
    // is work for nothing (headless runs, CI); the silent back end keeps
    // the same playback.
    if (device && device->Name() == "sdl:dummy") {
        device.reset();
        error = "the dummy driver plays nothing";
    }
    if (!device) Debug::Log("Audio: no output device (" + error + "); sound is silent.");
    UseBackend(std::move(device));
}

void AudioSystem::EnsureTicking() {
    if (!hook_.expired()) return;
    // The player destroys its handlers on Reset, and the token with them.
    auto token = std::make_shared<int>(0);
    hook_ = token;
    Player::Instance().OnLateUpdate.Add([this, token] { Tick(Time::UnscaledDeltaTime()); });
}

void AudioSystem::Add(AudioSource* source) { sources_.push_back(source); }

void AudioSystem::Remove(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::Tick(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    auto& backend = Backend();
    const int rate = backend.SampleRate();
    std::size_t frames = 0;
    if (rate > 0) {
        // Whole frames only; the fraction carries so rendered sound keeps
        // pace with the clock.
        pendingFrames_ += seconds * rate;
        frames = static_cast<std::size_t>(pendingFrames_ + 1e-6);  // 734.99999 is 735
        pendingFrames_ = std::max(0.0, pendingFrames_ - static_cast<double>(frames));
    }
    mix_.assign(frames * 2, 0.0f);
    work_.resize(frames * 2);
    AudioSource::Mix mix{mix_, work_, rate};
    for (auto* source : sources_) source->Update(seconds, frames > 0 ? &mix : nullptr);
    if (frames == 0) return;
    for (auto& s : mix_) s = std::clamp(s, -1.0f, 1.0f);
    backend.Submit(mix_);
}

}  // namespace engine
