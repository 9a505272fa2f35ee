#pragma once
#include "core/runtime/PackageApi.h"

namespace Corvelle::Notifications {

// The notifications package's public face.
class INotifications : public virtual Plinthar::GameServices::IAPI {};

}  // namespace Corvelle::Notifications
