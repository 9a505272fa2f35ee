/*
 * Forwards the player's pause, focus and quit signals to this host's own events, raises the start
 * event once, and tracks running routines by id. Destruction unhooks the player and cancels what
 * still runs.
 */
#include "core/threading/AppEventHost.h"

#include "engine/core/Player.h"

namespace Plinthar::GameServices {

void AppEventHost::OnSingletonAwake() {
    auto& player = engine::Player::Instance();
    // The handlers capture this, so their handles are kept for removal in OnDestroy.
    pause_ = player.OnPause.Add([this](bool paused) { OnApplicationPauseEvent.Invoke(paused); });
    focus_ = player.OnFocus.Add([this](bool focused) { OnApplicationFocusEvent.Invoke(focused); });
    quit_ = player.OnQuit.Add([this] { OnApplicationQuitEvent.Invoke(); });
}

void AppEventHost::Start() {
    isStarted_ = true;
    // Raised once, then forgotten. A handler added meanwhile sees IsStarted.
    OnStartEvent.Invoke();
    OnStartEvent.Clear();
}

void AppEventHost::OnDestroy() {
    auto& player = engine::Player::Instance();
    player.OnPause.Remove(pause_);
    player.OnFocus.Remove(focus_);
    player.OnQuit.Remove(quit_);
    for (auto& [id, source] : routines_) source.Cancel();
    routines_.clear();
}

int AppEventHost::StartCoroutine(Routine routine) {
    int id = ++nextRoutine_;
    // The entry comes before the call because the routine needs its token; ids count up from 1.
    auto& source = routines_[id];
    auto running = routine(source.Token());
    running.OnCompleted([this, id, alive = engine::Ref<AppEventHost>(this)] {
        // A routine may end after the host is gone; the guarded reference then skips the erase.
        if (alive) routines_.erase(id);
    });
    running.Forget();
    return id;
}

void AppEventHost::StopCoroutine(int id) {
    if (auto it = routines_.find(id); it != routines_.end()) {
        it->second.Cancel();
        routines_.erase(it);
    }
}

}  // namespace Plinthar::GameServices
