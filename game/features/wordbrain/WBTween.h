#pragma once
#include <algorithm>
#include <functional>

#include "engine/core/Time.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Waits.h"

namespace wordbrain {

// Runs `step` with the share 0..1 of `seconds` gone, once a frame up to 1;
// ends early when `step` answers false (its target is gone).
// `step` is the caller's: it must outlive the wait (GCC destroys function
// objects made inside a co_await expression twice, so none is passed so).
inline engine::Task<> Over(float seconds, const std::function<bool(float)>& step, engine::CancellationToken token = {}) {
    if (seconds <= 0.0f) {
        step(1.0f);
        co_return;
    }
    double elapsed = 0.0;
    while (true) {
        co_await engine::NextFrame(token);
        elapsed += engine::Time::DeltaTime();
        const float t = static_cast<float>(std::min(1.0, elapsed / seconds));
        if (!step(t) || t >= 1.0f) co_return;
    }
}

}  // namespace wordbrain
