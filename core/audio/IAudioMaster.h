#pragma once
#include "core/runtime/PackageApi.h"

namespace Plinthar::Audio {

// The audio package's public face.
class IAudioMaster : public virtual GameServices::IAPI {};

}  // namespace Plinthar::Audio
