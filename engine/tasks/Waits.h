#pragma once
#include <functional>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace engine {

enum class DelayType {
    DeltaTime,          // scaled game time
    UnscaledDeltaTime,  // game time ignoring the time scale
    Realtime            // the clock, even while the game time stands
};

// Each wait resumes its awaiter in a later frame's update phase; a cancelled
// token ends it with OperationCanceledException at the next poll.
Task<> NextFrame(CancellationToken token = {});
Task<> DelayFrame(int frames, CancellationToken token = {});
Task<> Delay(int milliseconds, DelayType type = DelayType::DeltaTime, CancellationToken token = {});
Task<> WaitForSeconds(double seconds, bool ignoreTimeScale = false, CancellationToken token = {});
Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
Task<> WaitWhile(std::function<bool()> predicate, CancellationToken token = {});

}  // namespace engine
