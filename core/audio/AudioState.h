#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectPool.h"

namespace engine {
class AudioSource;
}

namespace Plinthar::Audio {

class AudioController;

enum class OperationState { Idle = 0, Preparing = 1, Play = 2, Paused = 3, Stopped = 4 };

// The state of one playback, keyed by its action id.
struct AudioState {
    OperationState State = OperationState::Idle;
    int RepeatCount = 0;
    float RepeatInterval = 0.0f;
    int PlayTimes = 0;
    bool Mute = false;
    // The controller that plays it, once its pipeline took one; a handle made
    // before that (a group still loading) reaches its sound through here.
    std::shared_ptr<AudioController> Controller;
    // Commands given before there was a controller.
    std::vector<std::function<void(engine::AudioSource&)>> PendingCommands;
};

// How often each event was triggered, and the live playback states. Main
// thread only.
class AudioStatesManager {
public:
    static AudioStatesManager& Current();

    // A pooled state (Idle, PlayTimes 0) registered under `actionId`.
    std::shared_ptr<AudioState> Create(const std::string& actionId);
    std::shared_ptr<AudioState> Find(const std::string& actionId) const;
    // Unregisters the state and pools it (Stopped, counts cleared); nothing
    // when none is registered.
    void Release(const std::string& actionId);

    // The trigger counter of an event: Next gives the count so far and adds one.
    int TriggerCount(const std::string& eventId) const;
    int NextTrigger(const std::string& eventId);

    // No states, no counters (tests).
    void Reset();

private:
    AudioStatesManager();
    std::unordered_map<std::string, int> triggers_;
    std::unordered_map<std::string, std::shared_ptr<AudioState>> states_;
    engine::ObjectPool<std::shared_ptr<AudioState>> pool_;
};

}  // namespace Plinthar::Audio
