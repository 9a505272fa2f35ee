#include "core/runtime/PackageModule.h"

#include "core/runtime/GameContext.h"
#include "core/runtime/TypeName.h"

namespace Plinthar::GameServices {

void PackageModule::PostInitialized() { StartExtensions().Forget(); }

engine::Task<> PackageModule::StartExtensions() {
    auto extensions = GameContext::GetPackageExtensions(*this);
    if (extensions.empty()) co_return;
    if (CurrentStatus() == Status::Initializing) co_await InitTask();
    if (CurrentStatus() == Status::Initialized) {
        for (auto* extension : extensions) GameContext::InitAuto(extension);
        co_return;
    }
    auto logger = Logger();
    if (!logger) co_return;
    for (auto* extension : extensions) {
        // Spelled as the package has always written it.
        logger->Log("Extension [" + TypeNameOf(*extension) + "] failed to initialize automatically .because the [" +
                        TypeNameOf(*this) + "] it depends on failed to initialize.",
                    LogLevel::Error);
    }
}

}  // namespace Plinthar::GameServices
