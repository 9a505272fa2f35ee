/*
 * Keeps one pointer-sample event and one touch flag for the whole process, each created on first
 * use.
 */
#include "engine/render/PointerSample.h"

namespace engine {

namespace {
// Returns a reference so HasTouch and SetHasTouch share one flag, false until set.
bool& TouchFlag() {
    static bool hasTouch = false;
    return hasTouch;
}
}  // namespace

Event<const PointerSample&>& PointerFeed::OnSample() {
    static Event<const PointerSample&> event;
    return event;
}

bool PointerFeed::HasTouch() { return TouchFlag(); }

void PointerFeed::SetHasTouch(bool hasTouch) { TouchFlag() = hasTouch; }

}  // namespace engine
