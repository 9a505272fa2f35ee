/*
 * Holds one process-wide command handler under a mutex and passes commands to it.
 */
#include "platform/native/RuntimeHandles.h"

#include <mutex>

namespace platform::native {
namespace {

std::mutex gMutex;
RuntimeHandles::Handler gHandler;

}  // namespace

void RuntimeHandles::SetHandles(Handler handler) {
    std::lock_guard lock(gMutex);
    gHandler = std::move(handler);
}

bool RuntimeHandles::HasHandler() {
    std::lock_guard lock(gMutex);
    return static_cast<bool>(gHandler);
}

bool RuntimeHandles::Send(const std::string& command) {
    Handler handler;
    {
        std::lock_guard lock(gMutex);
        // The copy lets the handler run without the lock, so it may itself call SetHandles or Send
        // without deadlock.
        handler = gHandler;
    }
    return handler ? handler(command) : false;
}

}  // namespace platform::native
