/*
 * Merges an outer cancel token with one of its own, so that the group's cancel, Cancel and the
 * time-out all trigger the one registered action. The timer holds the shared state weakly and
 * cancels the own source.
 */
#include "mediation/engine/request/RequestToken.h"

#include "mediation/engine/session/TimerCoroutine.h"
#include "mediation/engine/session/TimerToken.h"

namespace Tarnwick::Core {

struct RequestToken::State {
    CancelTokenPtr source = CancelToken::Create();
    CancelTokenPtr mergeToken;
    std::unique_ptr<ITimerSeed> seed;
};

RequestToken::RequestToken(CancelTokenPtr outer) : _state(std::make_shared<State>()) {
    // Without an outer token the own source serves as the merged one.
    _state->mergeToken = outer ? CancelToken::Create({outer, _state->source}) : _state->source;
}

RequestToken::~RequestToken() { Dispose(); }

void RequestToken::Register(std::function<void()> action) { _state->mergeToken->Register(std::move(action)); }

void RequestToken::Cancel() { _state->source->Cancel(); }

void RequestToken::CancelAfter(int milliseconds) {
    // A new delay replaces the earlier one.
    if (_state->seed) _state->seed->Dispose();
    // The timer may fire after the token is gone; it then finds nothing.
    auto fire = [weak = std::weak_ptr<State>(_state)] {
        if (auto state = weak.lock()) state->source->Cancel();
    };
    // A delay equal to the limit still uses the coroutine.
    if (milliseconds > MaxCoroutineDelayMs) {
        _state->seed = std::make_unique<TimerToken>(fire);
    } else {
        _state->seed = std::make_unique<TimerCoroutine>(fire);
    }
    _state->seed->CancelAfter(milliseconds);
}

bool RequestToken::IsCancelled() const { return _state->mergeToken->IsCancelled(); }

// False until CancelAfter has made a timer.
bool RequestToken::IsTimeout() const { return _state->seed && _state->seed->IsTimeout(); }

// Runs again from the destructor after an explicit call, so both disposals must bear repetition.
void RequestToken::Dispose() {
    _state->mergeToken->Dispose();
    if (_state->seed) _state->seed->Dispose();
}

}  // namespace Tarnwick::Core
