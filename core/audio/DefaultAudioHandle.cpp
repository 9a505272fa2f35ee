/*
 * Lets the holder of a playback stop, pause, mute or query it through the shared
 * AudioStatesManager. Calls look up the state by action id and reach the source through that
 * state's controller. While a sound still loads there is no source, so a pause or mute is only
 * recorded in the state, and the player pipeline applies it when the clip arrives.
 */
#include "core/audio/DefaultAudioHandle.h"

#include "core/audio/AudioController.h"
#include "core/audio/AudioState.h"

namespace Plinthar::Audio {
namespace {

std::shared_ptr<AudioState> StateOf(const std::string& actionId) {
    if (actionId.empty()) return nullptr;
    return AudioStatesManager::Current().Find(actionId);
}

// The playback's source through its state: the handle may predate its controller.
engine::AudioSource* SourceOf(const AudioState& state) {
    return state.Controller ? state.Controller->Source() : nullptr;
}

}  // namespace

void DefaultAudioHandle::Cancel(bool) {
    auto state = StateOf(actionId_);
    if (!state || state->State == OperationState::Stopped) return;
    if (auto* source = SourceOf(*state)) source->Stop();
    // Only the state is dropped here. The pipeline's Update, or OnClipLoaded if the clip is still
    // loading, misses it and gives back the rest.
    AudioStatesManager::Current().Release(actionId_);
}

void DefaultAudioHandle::Pause() {
    auto state = StateOf(actionId_);
    if (!state || state->State == OperationState::Paused || state->State == OperationState::Stopped) return;
    state->State = OperationState::Paused;
    if (auto* source = SourceOf(*state)) source->Pause();
}

void DefaultAudioHandle::Resume() {
    auto state = StateOf(actionId_);
    if (!state || state->State != OperationState::Paused) return;
    if (auto* source = SourceOf(*state)) source->UnPause();
    state->State = OperationState::Play;
}

bool DefaultAudioHandle::IsCompleted() const {
    auto state = StateOf(actionId_);
    if (!state) return true;
    switch (state->State) {
        case OperationState::Idle:
        case OperationState::Stopped: return true;
        case OperationState::Preparing:
        case OperationState::Paused: return false;
        case OperationState::Play: {
            auto* source = SourceOf(*state);
            // No source in Play means the clip is still to come, as when a loading sound was
            // paused and resumed, so it counts as unfinished.
            return source ? !source->IsPlaying() : false;
        }
    }
    return true;
}

bool DefaultAudioHandle::Mute() const {
    auto state = StateOf(actionId_);
    return state && state->Mute;
}

void DefaultAudioHandle::SetMute(bool mute) {
    auto state = StateOf(actionId_);
    if (!state || state->State == OperationState::Stopped) return;
    state->Mute = mute;
    if (auto* source = SourceOf(*state)) source->SetMute(mute);
}

void DefaultAudioHandle::ExeCmd(std::function<void(engine::AudioSource&)> command) {
    auto state = StateOf(actionId_);
    if (!state || state->State == OperationState::Stopped || !command) return;
    // A playback whose group still loads has no controller, so its commands wait in the state
    // until PlayerPipeLine::Play hands them over.
    if (state->Controller) {
        state->Controller->RunOrQueue(std::move(command));
    } else {
        state->PendingCommands.push_back(std::move(command));
    }
}

}  // namespace Plinthar::Audio
