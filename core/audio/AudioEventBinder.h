#pragma once
#include <memory>
#include <string>

#include "core/audio/DefaultAudioHandle.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace Plinthar::Audio {

// Plays an event for as long as its object lives: once the audio package
// has started, when created; muted while disabled; cancelled when destroyed.
class AudioEventBinder : public engine::Component {
public:
    static constexpr bool kCloneable = false;  // a copy would share the playback

    explicit AudioEventBinder(std::string eventId = {}, bool playOnAwake = true, bool cancelOnDestroy = true)
        : eventId(std::move(eventId)), playOnAwake(playOnAwake), cancelOnDestroy(cancelOnDestroy) {}

    std::string eventId;
    bool playOnAwake = true;
    bool cancelOnDestroy = true;

    const DefaultAudioHandle& Handle() const { return handle_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<> PlayWhenStarted();

    DefaultAudioHandle handle_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Plinthar::Audio
