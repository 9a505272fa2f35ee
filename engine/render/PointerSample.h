#pragma once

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

}  // namespace engine
