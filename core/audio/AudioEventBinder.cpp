/*
 * Starts one playback when the audio master is ready and ties its muting and cancellation to the
 * component's lifetime.
 */
#include "core/audio/AudioEventBinder.h"

#include "core/audio/IAudioMaster.h"
#include "core/runtime/GameContext.h"

namespace Plinthar::Audio {

void AudioEventBinder::Awake() {
    if (playOnAwake && !eventId.empty()) PlayWhenStarted().Forget();
}

engine::Task<> AudioEventBinder::PlayWhenStarted() {
    std::weak_ptr<bool> alive = alive_;
    auto* master = GameServices::GameContext::Resolve<IAudioMaster>();
    if (!master) co_return;
    if (auto* start = dynamic_cast<GameServices::IAwaitInit*>(master)) co_await start->InitTask();
    // The component may be destroyed during the wait; OnDestroy resets alive_, so this returns
    // before touching any member.
    if (alive.expired()) co_return;
    handle_ = master->Play(eventId);
    // A disable during the wait reached only the empty handle, so the new playback is muted here.
    if (!IsActiveAndEnabled()) handle_.SetMute(true);
}

void AudioEventBinder::OnEnable() { handle_.SetMute(false); }

void AudioEventBinder::OnDisable() { handle_.SetMute(true); }

void AudioEventBinder::OnDestroy() {
    alive_.reset();
    if (cancelOnDestroy) handle_.Cancel();
}

}  // namespace Plinthar::Audio
