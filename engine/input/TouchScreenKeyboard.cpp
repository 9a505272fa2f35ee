/*
 * Keeps one keyboard rectangle for the whole process behind a mutex; Area returns a copy, so no
 * reference outlives the lock.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include <mutex>

namespace engine {
namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
Rect& Stored() {
    static Rect area;
    return area;
}

}  // namespace

Rect TouchScreenKeyboard::Area() {
    std::lock_guard lock(Mutex());
    return Stored();
}

void TouchScreenKeyboard::SetArea(Rect area) {
    std::lock_guard lock(Mutex());
    Stored() = area;
}

}  // namespace engine
