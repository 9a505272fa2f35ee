#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <vector>

namespace engine {
namespace {

constexpr int kWantedRate = 48000;
// Queued ahead when the device has run dry, so a late frame does not click
// at once; and the most we let wait, so a frame loop that runs faster than
// real time (headless, manual clock) does not pile up sound.
constexpr double kLeadSeconds = 0.05;
constexpr double kMaxQueuedSeconds = 0.5;

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string name = std::string("sdl:") + (driver ? driver : "?");
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device, have.freq, std::move(name)));
}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Submit(std::span<const float> stereo) {
    if (stereo.empty()) return;
    const auto frameBytes = static_cast<Uint32>(2 * sizeof(float));
    const Uint32 queued = SDL_GetQueuedAudioSize(device_);
    if (queued + stereo.size_bytes() > static_cast<std::size_t>(kMaxQueuedSeconds * rate_) * frameBytes) return;
    if (queued == 0) {
        std::vector<float> lead(static_cast<std::size_t>(kLeadSeconds * rate_) * 2, 0.0f);
        SDL_QueueAudio(device_, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
    }
    // A failed queue only loses this frame's sound; playback state is ours.
    SDL_QueueAudio(device_, stereo.data(), static_cast<Uint32>(stereo.size_bytes()));
}

}  // namespace engine
