#pragma once
#include "engine/core/RuntimeInitialize.h"

namespace Plinthar::Initializer {

// Calls the generated registry's method for a start-up moment
// ("InitializedWhen" + the moment's name), unless the registry or the method
// is missing or the player already runs that method as a start-up hook.
class AutoRegistryCompat {
public:
    static constexpr const char* RegistryType = "Plinthar.Initializer.Generated.AutoRegistry";
    static void CallWithLoadType(engine::RuntimeInitializeLoadType loadType);
};

}  // namespace Plinthar::Initializer
