#pragma once
#include <memory>
#include <string>

#include "core/audio/IAudioHandle.h"

namespace Plinthar::Audio {

class AudioController;

// A handle by value: the playback's controller (none while its group loads)
// and its action id. Every operation looks the playback up by its action id
// and does nothing once it is gone; an empty handle (no action id) is
// complete and does nothing.
class DefaultAudioHandle final : public IAudioHandle {
public:
    DefaultAudioHandle() = default;
    DefaultAudioHandle(std::shared_ptr<AudioController> controller, std::string actionId)
        : controller_(std::move(controller)), actionId_(std::move(actionId)) {}

    const std::string& ActionId() const { return actionId_; }
    bool IsEmpty() const { return actionId_.empty(); }

    void Cancel(bool immediate = false) override;
    void Pause() override;
    void Resume() override;
    bool IsCompleted() const override;
    bool Mute() const override;
    void SetMute(bool mute) override;
    void ExeCmd(std::function<void(engine::AudioSource&)> command) override;

    bool operator==(const DefaultAudioHandle& other) const { return actionId_ == other.actionId_; }

private:
    std::shared_ptr<AudioController> controller_;
    std::string actionId_;
};

}  // namespace Plinthar::Audio
