#pragma once
#include <list>
#include <memory>
#include <string>

#include "core/audio/AudioController.h"
#include "core/audio/AudioGroup.h"
#include "core/audio/AudioReference.h"
#include "core/audio/IAudioHandle.h"
#include "engine/core/Event.h"

namespace Plinthar::Audio {

// The playing sounds of one group, in start order, with the group's limit
// and its own pool of sources. Made on the group's first play; advanced
// once a frame. Main thread only.
class PlayerPipeLine : public std::enable_shared_from_this<PlayerPipeLine> {
public:
    static std::shared_ptr<PlayerPipeLine> Make(const AudioGroup& group);
    ~PlayerPipeLine();
    PlayerPipeLine(const PlayerPipeLine&) = delete;
    PlayerPipeLine& operator=(const PlayerPipeLine&) = delete;

    // Takes a controller for the event and starts loading the chosen clip;
    // the sound starts when the clip arrives (unless the playback was
    // cancelled meanwhile). Null when the group is full and its action is
    // Ignore. Throws "Audio 配置为空" for no reference and "配置的 Audio
    // clip 为空" for a reference without clips. The playback's state must
    // be registered under `actionId`.
    std::shared_ptr<AudioController> Play(const AudioReference* reference, const std::string& eventId,
                                          const std::string& actionId, double triggerTime,
                                          const ReferenceSetter& setter);

    // Repeats finished sounds that have repeats left; releases the rest of
    // the finished, stopped and forgotten ones.
    void Update();

    const std::list<std::shared_ptr<AudioController>>& Playing() const { return queue_; }
    int MaxPlaybacks() const { return maxPlaybacks_; }

    // The address a trigger of `reference` plays, by its strategy.
    static const std::string& GetAudioSourceKey(const AudioReference& reference);

private:
    explicit PlayerPipeLine(const AudioGroup& group);
    void OnClipLoaded(const std::shared_ptr<AudioController>& controller, AudioReference reference,
                      double triggerTime, const ReferenceSetter& setter);
    void SetUp(AudioController& controller, const AudioReference& reference, double triggerTime);
    void Release(const std::shared_ptr<AudioController>& controller);

    std::string groupId_;
    int maxPlaybacks_;
    OverPlaybacksAction overPlaybacksAction_;
    std::list<std::shared_ptr<AudioController>> queue_;
    engine::ObjectPool<AudioSourceObjectPtr> sources_;
};

}  // namespace Plinthar::Audio
