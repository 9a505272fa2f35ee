#pragma once
#include "core/runtime/PackageApi.h"

namespace Plinthar::Kit::Vibrate {

// The haptics package's public face.
class IVibration : public virtual GameServices::IAPI {};

}  // namespace Plinthar::Kit::Vibrate
