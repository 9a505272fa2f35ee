/*
 * Tracks live playbacks by action id and counts triggers by event id. Create takes a state from
 * the pool and registers it, Find shares it, and Release unregisters and recycles it. Trigger
 * counts are separate from the states, so they survive Release and go back to zero only through
 * Reset.
 */
#include "core/audio/AudioState.h"

#include "core/audio/AudioController.h"

namespace Plinthar::Audio {

AudioStatesManager& AudioStatesManager::Current() {
    static AudioStatesManager current;
    return current;
}

AudioStatesManager::AudioStatesManager()
    : pool_([] { return std::make_shared<AudioState>(); },
            [](std::shared_ptr<AudioState>& s) {
                s->PlayTimes = 0;
                s->State = OperationState::Idle;
            },
            [](std::shared_ptr<AudioState>& s) {
                // Anyone still holding the pointer sees Stopped until the state is reused.
                // Dropping the controller and commands here keeps a pooled state from holding them
                // alive.
                s->State = OperationState::Stopped;
                s->RepeatCount = 0;
                s->RepeatInterval = 0.0f;
                s->PlayTimes = 0;
                s->Mute = false;
                s->Controller.reset();
                s->PendingCommands.clear();
            },
            {}, true, 6, 8) {}

std::shared_ptr<AudioState> AudioStatesManager::Create(const std::string& actionId) {
    auto state = pool_.Get();
    states_[actionId] = state;
    return state;
}

std::shared_ptr<AudioState> AudioStatesManager::Find(const std::string& actionId) const {
    auto it = states_.find(actionId);
    return it == states_.end() ? nullptr : it->second;
}

void AudioStatesManager::Release(const std::string& actionId) {
    auto it = states_.find(actionId);
    if (it == states_.end()) return;
    // The pointer is moved out first because erase destroys the map entry that holds it.
    auto state = std::move(it->second);
    states_.erase(it);
    pool_.Release(std::move(state));
}

int AudioStatesManager::TriggerCount(const std::string& eventId) const {
    auto it = triggers_.find(eventId);
    return it == triggers_.end() ? 0 : it->second;
}

// A new event starts at 0, so successive calls return 0, 1, 2, whereas TriggerCount reads without
// adding an entry.
int AudioStatesManager::NextTrigger(const std::string& eventId) { return triggers_[eventId]++; }

void AudioStatesManager::Reset() {
    // These states do not go back through the pool, so they are marked Stopped here for holders
    // that outlive the map.
    for (auto& [id, state] : states_) state->State = OperationState::Stopped;
    states_.clear();
    triggers_.clear();
    pool_.Clear();
}

}  // namespace Plinthar::Audio
