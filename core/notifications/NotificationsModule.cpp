#include "core/notifications/NotificationsModule.h"

namespace Corvelle::Notifications {

void NotificationsModule::Init() { SetStatus(Plinthar::GameServices::Status::Initialized); }

}  // namespace Corvelle::Notifications
