#include "debugbox/FPSCalculator.h"

#include "engine/core/Time.h"

namespace Pryglass::Box {

FPSCalculator::FPSCalculator() : _lastShowFPSTime(engine::Time::RealtimeSinceStartup()) {}

void FPSCalculator::UpdateEvent() {
    ++_frameNumber;
    const double now = engine::Time::RealtimeSinceStartup();
    const double elapsed = now - _lastShowFPSTime;
    // The slack absorbs the rounding of a clock stepped in sixtieths, so
    // sixty frames a second read 60, not 59.
    constexpr double kSlack = 1e-9;
    if (elapsed < 1.0 - kSlack) return;
    FPS_ = static_cast<int>(_frameNumber / elapsed + 1e-6);
    _frameNumber = 0;
    _lastShowFPSTime = now;
}

}  // namespace Pryglass::Box
