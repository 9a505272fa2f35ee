#pragma once
#include "core/runtime/AbstractPackage.h"

namespace Plinthar::GameServices {

// A package that starts after its host module (PackageId), or on its own
// like a module when it names no host.
class PackageExtension : public AbstractPackage, public virtual IPackageExtension {};

}  // namespace Plinthar::GameServices
