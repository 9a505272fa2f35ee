/*
 * Runs an action after a real-time delay that can be armed again or stopped. CancelAfter stops the
 * current wait and starts a new one; the generation number in the shared state tells an outdated
 * wait to do nothing.
 */
#include "mediation/engine/session/TimerCoroutine.h"

#include <cstdint>
#include <optional>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"

namespace Tarnwick::Core {

struct TimerCoroutine::State {
    std::function<void()> action;
    bool isTimeout = false;
    std::uint64_t generation = 0;
    std::optional<engine::CancellationTokenSource> running;
};

namespace {

// Holds the state, so a wait that outlives its timer finds it alive.
engine::Task<> Wait(std::shared_ptr<TimerCoroutine::State> state, std::uint64_t generation, int milliseconds,
                    engine::CancellationToken token) {
    co_await engine::Delay(milliseconds, engine::DelayType::Realtime, token);
    // After arming twice the generation is 2, so the first wait, started with 1, ends here if it
    // still resumes.
    if (state->generation != generation) co_return;
    state->isTimeout = true;
    // Cleared before the action, which may arm the timer again; clearing afterwards would drop the
    // new wait's source.
    state->running.reset();
    if (state->action) state->action();
}

void Stop(TimerCoroutine::State& state) {
    // Raised before Cancel, so a wait that resumes during that call already counts as outdated.
    ++state.generation;
    if (state.running) {
        state.running->Cancel();
        state.running.reset();
    }
}

}  // namespace

TimerCoroutine::TimerCoroutine(std::function<void()> action) : _state(std::make_shared<State>()) {
    _state->action = std::move(action);
}

TimerCoroutine::~TimerCoroutine() { Dispose(); }

void TimerCoroutine::CancelAfter(int milliseconds) {
    Stop(*_state);
    _state->running.emplace();
    // A cancelled wait ends quietly; an action that throws is logged.
    Wait(_state, _state->generation, milliseconds, _state->running->Token()).Forget();
}

bool TimerCoroutine::IsTimeout() const { return _state->isTimeout; }

void TimerCoroutine::SetIsTimeout(bool timeout) { _state->isTimeout = timeout; }

void TimerCoroutine::Dispose() { Stop(*_state); }

}  // namespace Tarnwick::Core
