#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioSourcePool.h"
#include "engine/assets/AssetHandle.h"
#include "engine/audio/AudioClip.h"

namespace Plinthar::Audio {

// One running sound: its event, its playback, the source it drives once the
// clip has arrived, and the commands that wait for that source. Pooled
// (capacity 6, at most 8 kept). Main thread only.
class AudioController {
public:
    using Command = std::function<void(engine::AudioSource&)>;

    static std::shared_ptr<AudioController> Take(std::string id, std::string actionId);
    // Clears the controller and pools it.
    static void Return(std::shared_ptr<AudioController> controller);

    const std::string& Id() const { return id_; }
    const std::string& ActionId() const { return actionId_; }
    bool IsValid() const { return !actionId_.empty(); }

    // The source, once the clip has arrived; null before.
    engine::AudioSource* Source() const { return source_ ? &source_->Source : nullptr; }
    const AudioSourceObjectPtr& SourceObject() const { return source_; }
    // Gives the controller its source and runs the commands that waited for it.
    void Attach(AudioSourceObjectPtr source);
    AudioSourceObjectPtr DetachSource() { return std::move(source_); }

    // Runs `command` on the source now, or when it is attached.
    void RunOrQueue(Command command);
    void Queue(std::vector<Command> commands);

    engine::AudioMixerGroupPtr MixerGroup;
    engine::AssetHandle<std::shared_ptr<engine::AudioClip>> ClipHandle;
    std::function<void()> OnRelease;

private:
    void Clear();

    std::string id_;
    std::string actionId_;
    AudioSourceObjectPtr source_;
    std::vector<Command> waiting_;
};

}  // namespace Plinthar::Audio
