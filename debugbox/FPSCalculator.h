#pragma once

namespace Pryglass::Box {

// The frame rate the box shows: frames counted over at least a second of
// real time, so it changes at most once a second and reads 0 until the first
// second has passed.
class FPSCalculator {
public:
    FPSCalculator();
    // Once a frame.
    void UpdateEvent();
    int FPS() const { return FPS_; }
    void SetFPS(int fps) { FPS_ = fps; }

private:
    int FPS_ = 0;
    int _frameNumber = 0;
    double _lastShowFPSTime = 0;  // real seconds since start-up
};

}  // namespace Pryglass::Box
