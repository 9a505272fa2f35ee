#pragma once

namespace engine {

// Frame timing as the player measured it at the start of the current frame.
class Time {
public:
    static double DeltaTime();          // scaled, seconds
    static double UnscaledDeltaTime();  // seconds
    static double TimeScale();
    static void SetTimeScale(double scale);
    static double ScaledTime();         // scaled time since start
    static double UnscaledTime();       // unscaled time since start
    static double RealtimeSinceStartup();  // read from the clock now
    static int FrameCount();
    static double MaximumDeltaTime();
    static void SetMaximumDeltaTime(double seconds);

private:
    friend class Player;
    static void BeginFrame(double clockNow, bool clamp);
    static void Reset(double clockNow);
};

}  // namespace engine
