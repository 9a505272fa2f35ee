#pragma once
#include "engine/core/Math.h"

namespace engine {

// Gestures played into Input as if a finger (or the mouse, on a device
// without touch) made them: tests and the input script swipe and tap with
// these. Positions are screen points (y up); times are unscaled game
// seconds. Gestures of one finger play one after another.
class ScriptedInput {
public:
    // Down this frame, up the next.
    static void Tap(Vector2 screenPoint, int finger = 0);
    // Down at `from` this frame, moving in a straight line each frame to
    // reach `to` after `seconds`, up there in that frame.
    static void Swipe(Vector2 from, Vector2 to, double seconds, int finger = 0);
    // Single steps, each queued for the next reading.
    static void Press(Vector2 screenPoint, int finger = 0);
    static void Move(Vector2 screenPoint, int finger = 0);
    static void Release(Vector2 screenPoint, int finger = 0);

    // Whether a gesture is still playing or waiting.
    static bool Busy();
    // Drops every gesture (tests).
    static void Reset();

    // Pushes this frame's samples into Input (Input calls it).
    static void Feed();
};

}  // namespace engine
