#include "engine/render/RenderBackend.h"

#include <chrono>
#include <thread>

namespace engine {

void RenderBackend::WaitForEvents(double seconds) {
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
