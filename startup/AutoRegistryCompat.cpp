/*
 * Resolves the registry method through the type table at call time, so its registration must
 * already have run for the method to be found.
 */
#include "startup/AutoRegistryCompat.h"

#include <string>

#include "core/runtime/TypeRegistry.h"

namespace Plinthar::Initializer {

void AutoRegistryCompat::CallWithLoadType(engine::RuntimeInitializeLoadType loadType) {
    auto method = GameServices::TypeRegistry::FindMethod(RegistryType, std::string("InitializedWhen") + ToString(loadType));
    if (!method || method->startupHook || !method->invoke) return;
    method->invoke();
}

}  // namespace Plinthar::Initializer
