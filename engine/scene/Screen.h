#pragma once
#include "engine/core/Math.h"

namespace engine {

// The screen the player draws to, as the app reports it: size in pixels, the
// safe area (pixels, origin bottom-left, y up, as the engine gives it) and
// the pixel density. Canvases follow it on every read.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 2135;
    static constexpr float kDefaultDpi = 420.0f;

    static int Width();
    static int Height();
    static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    static Rect SafeArea();
    static float Dpi();

    // Also resets the safe area to the whole screen. Throws
    // std::invalid_argument unless both sides are positive.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    static void SetDpi(float dpi);
    // The defaults: 1080 x 2135, all of it safe.
    static void Reset();
};

}  // namespace engine
