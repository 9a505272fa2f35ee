#pragma once
#include "engine/core/Event.h"

namespace engine {

// One reading of the pointing device as a back end reports it; the input
// system turns these into pointer events. A desktop window's mouse acts as
// one finger: only the left button counts.
struct PointerSample {
    enum class Kind { Down, Move, Up };
    float x = 0;  // screen pixels, origin top-left, y down
    float y = 0;
    bool pressed = false;  // the button (finger) is down after this sample
    Kind kind = Kind::Move;
};

// Where the app's pointer samples meet the input system, whichever back
// end the app runs on: the screen presenter forwards its back end's
// samples here (in the begin-frame phase), and the event system listens
// here. Main thread only.
class PointerFeed {
public:
    static Event<const PointerSample&>& OnSample();
    static void Send(const PointerSample& sample) { OnSample().Invoke(sample); }
    // Whether the device has a touch screen: a desktop window reports the
    // mouse and no touches.
    static bool HasTouch();
    static void SetHasTouch(bool hasTouch);
};

}  // namespace engine
