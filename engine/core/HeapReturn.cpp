#include "engine/core/HeapReturn.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

// About once a second at 60 frames a second: looking walks the free lists.
constexpr int kCheckFrames = 64;
// Less than this newly free is not worth a trim's page walk.
constexpr std::size_t kWorthReturning = 2u << 20;
// Looks between trims regardless (about three seconds): pages given back
// come back as the heap's holes are used again, while no more lies free.
constexpr int kLooksBetweenTrims = 3;

int gFrames = 0;
int gLooks = 0;
std::size_t gFreeAfterReturn = 0;

std::size_t FreeBytes() {
#if defined(__GLIBC__)
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

}  // namespace

void HeapReturn::Now() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    gFreeAfterReturn = FreeBytes();
    gLooks = 0;
}

void HeapReturn::AfterFrame() {
    if (++gFrames < kCheckFrames) return;
    gFrames = 0;
    const std::size_t free = FreeBytes();
    // Trimmed pages stay counted as free: only what was freed since counts.
    if (free < gFreeAfterReturn) gFreeAfterReturn = free;
    if (free - gFreeAfterReturn >= kWorthReturning || (++gLooks >= kLooksBetweenTrims && free >= kWorthReturning)) Now();
}

}  // namespace engine
