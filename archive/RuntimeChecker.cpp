/*
 * Tells the main thread by comparing the calling thread's current synchronisation context with the
 * dispatcher's address; a thread with no context counts as off the main thread.
 */
#include "archive/RuntimeChecker.h"

#include "archive/ArchiveExceptions.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SynchronizationContext.h"

namespace Plinthar::Archive {

bool RuntimeChecker::IsMainThread() {
    auto* context = engine::SynchronizationContext::Current();
    return context != nullptr && context == &engine::MainThreadDispatcher::Instance();
}

void RuntimeChecker::CheckMainThread() {
    if (!IsMainThread()) throw AssertionException("Method Called required on main thread.");
}

}  // namespace Plinthar::Archive
