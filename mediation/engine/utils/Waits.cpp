/*
 * Waits that the frame loop polls through KeepWaiting. Each starts its clock at the first poll,
 * not at construction, and keeps its progress in itself, so one object serves one wait.
 */
#include "mediation/engine/utils/Waits.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/tasks/Waits.h"

namespace Tarnwick::Core {

void YieldInstruction::Reset() { throw std::logic_error("Not Support Reset"); }

engine::Task<> YieldInstruction::Wait(std::shared_ptr<YieldInstruction> instruction) {
    // The lambda shares ownership, so the wait lives on even if the caller drops its pointer.
    return engine::WaitWhile([instruction = std::move(instruction)] { return instruction->KeepWaiting(); });
}

bool CancellationWaitForSeconds::KeepWaiting() {
    if (_canceled) return false;
    if (!_deadline) _deadline = engine::Time::ScaledTime() + _seconds;
    return engine::Time::ScaledTime() < *_deadline;
}

bool WaitForFrames::KeepWaiting() {
    if (!_deadline) {
        // The cap keeps one slow frame from stretching the wait: 3 frames after a 0.2 s frame take
        // 0.15 s.
        const double frame = std::min(engine::Time::UnscaledDeltaTime(), 0.05);
        _deadline = engine::Time::RealtimeSinceStartup() + _frameCount * frame;
    }
    return engine::Time::RealtimeSinceStartup() < *_deadline;
}

bool WaitUntilWithInterval::KeepWaiting() {
    if (_completed) return false;
    const double now = engine::Time::ScaledTime();
    if (_lastCheck && now - *_lastCheck < _interval) return true;
    _lastCheck = now;
    const bool result = _predicate && _predicate();
    if (_checkAction) _checkAction(result);
    _completed = result;
    return !_completed;
}

}  // namespace Tarnwick::Core
