/*
 * Fallback behaviour for back ends without a window: waiting is a plain sleep, and a full-screen
 * request is only logged.
 */
#include "engine/render/RenderBackend.h"

#include <chrono>
#include <thread>

#include "engine/core/Debug.h"

namespace engine {

// Zero or negative seconds return at once.
void RenderBackend::WaitForEvents(double seconds) {
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void RenderBackend::SetFullScreen(bool fullScreen) {
    Debug::Log(std::string("Full screen ") + (fullScreen ? "on" : "off") + " asked; this screen has no window to change");
}

}  // namespace engine
