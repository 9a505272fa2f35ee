#include "archive/object/ObjectArchiveFaults.h"

#include <mutex>

namespace Plinthar::Archive {
namespace {

std::mutex gHookMutex;
ObjectArchiveFaults::Hook gHook;

}  // namespace

void ObjectArchiveFaults::SetFaultHook(Hook hook) {
    std::lock_guard lock(gHookMutex);
    gHook = std::move(hook);
}

void ObjectArchiveFaults::Reach(SaveStage stage, const std::filesystem::path& target) {
    Hook hook;
    {
        std::lock_guard lock(gHookMutex);
        hook = gHook;
    }
    if (hook) hook(stage, target);
}

}  // namespace Plinthar::Archive
