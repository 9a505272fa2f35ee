#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The default SDL audio device, fed from the main thread through SDL's
// queue, so the mix needs no locks and the device thread runs no code of ours.
class SdlAudioBackend final : public AudioBackend {
public:
    // Null, with the reason in `error`, when no device opens.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return name_; }
    int SampleRate() const override { return rate_; }
    void Submit(std::span<const float> stereo) override;

private:
    SdlAudioBackend(std::uint32_t device, int rate, std::string name)
        : device_(device), rate_(rate), name_(std::move(name)) {}

    std::uint32_t device_;
    int rate_;
    std::string name_;
};

}  // namespace engine
