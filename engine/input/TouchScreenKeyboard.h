#pragma once
#include "engine/core/Math.h"

namespace engine {

// The phone's on-screen keyboard, as far as the game asks about it. This
// machine types on a real keyboard, so the area is empty (all zero) unless
// a test sets one.
class TouchScreenKeyboard {
public:
    // Screen pixels covered by the keyboard while it shows.
    static Rect Area();
    static void SetArea(Rect area);
};

}  // namespace engine
