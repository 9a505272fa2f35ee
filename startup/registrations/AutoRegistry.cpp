/*
 * Runs a short-lived compatibility module before the first scene and enters that method in the
 * type table.
 */
#include "startup/registrations/AutoRegistry.h"

#include "core/compat/Target33CompatHandler.h"
#include "core/runtime/TypeRegistry.h"
#include "startup/AutoRegistryCompat.h"

namespace Plinthar::Initializer::Generated {

void AutoRegistry::InitializedWhenBeforeSceneLoad() {
    Compat::Target33CompatModule module;
    module.OnInitialized();
}

void AutoRegistry::Register() {
    // The true flag makes AutoRegistryCompat skip this method, which Startup already runs as a
    // hook.
    GameServices::TypeRegistry::RegisterMethod(AutoRegistryCompat::RegistryType, "InitializedWhenBeforeSceneLoad",
                                               {&InitializedWhenBeforeSceneLoad, true});
}

}  // namespace Plinthar::Initializer::Generated
