#pragma once
#include <cstddef>

namespace engine {

// Gives the allocator's free pages back to the system. Start-up's parsing
// and a closed screen's pictures leave free holes in the heap that the
// allocator otherwise keeps resident for good.
class HeapReturn {
public:
    // Once a frame: every so many frames, looks at what lies free and gives
    // it back when that has grown by a few MiB since the last time, or when
    // a few MiB lie free and some seconds have passed since.
    static void AfterFrame();
    // Gives back now whatever lies free.
    static void Now();
};

}  // namespace engine
