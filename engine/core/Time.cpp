/*
 * Turns clock readings into frame times. BeginFrame is the step that moves time on: it takes the
 * difference from the previous reading, and the getters return those stored values until the next
 * frame. RealtimeSinceStartup alone bypasses the stored state and asks the player's clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Player.h"

namespace engine {
namespace {

struct TimeState {
    double lastClock = 0.0;
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double scale = 1.0;
    double scaled = 0.0;
    double unscaled = 0.0;
    double maxDelta = 1.0 / 3.0;
    int frames = 0;
};

TimeState& S() {
    static TimeState s;
    return s;
}

}  // namespace

double Time::DeltaTime() { return S().delta; }
double Time::UnscaledDeltaTime() { return S().unscaledDelta; }
double Time::TimeScale() { return S().scale; }
// Takes effect at the next BeginFrame, as the current delta is already computed. Negative values
// and NaN become 0, which stops scaled time.
void Time::SetTimeScale(double scale) { S().scale = std::max(0.0, scale); }
double Time::ScaledTime() { return S().scaled; }
double Time::UnscaledTime() { return S().unscaled; }
double Time::RealtimeSinceStartup() { return Player::Instance().GetClock().Now(); }
int Time::FrameCount() { return S().frames; }
double Time::MaximumDeltaTime() { return S().maxDelta; }
void Time::SetMaximumDeltaTime(double seconds) { S().maxDelta = std::max(0.0, seconds); }

// A clock that steps back counts as 0 seconds. With a maximum of 0.25 and a scale of 0.5, a
// clamped step of 2 s gives an unscaled delta of 0.25 and a delta of 0.125. The totals add the cut
// values, so they fall behind the clock after a hitch.
void Time::BeginFrame(double clockNow, bool clamp) {
    auto& s = S();
    double raw = std::max(0.0, clockNow - s.lastClock);
    s.lastClock = clockNow;
    // A hitch of the real clock is cut to the maximum; manual steps are exact.
    s.unscaledDelta = clamp ? std::min(raw, s.maxDelta) : raw;
    s.delta = s.unscaledDelta * s.scale;
    s.unscaled += s.unscaledDelta;
    s.scaled += s.delta;
    ++s.frames;
}

// The maximum delta survives; the time scale goes back to 1. Starting from clockNow keeps the
// first frame from counting all earlier clock time.
void Time::Reset(double clockNow) {
    auto max = S().maxDelta;
    S() = TimeState{};
    S().maxDelta = max;
    S().lastClock = clockNow;
}

}  // namespace engine
