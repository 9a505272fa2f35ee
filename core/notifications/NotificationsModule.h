#pragma once
#include <string>

#include "core/notifications/INotifications.h"
#include "core/notifications/NotificationsSetting.h"
#include "core/runtime/PackageModuleBenchmark.h"

namespace Corvelle::Notifications {

// The notifications package.
class NotificationsModule : public Plinthar::GameServices::PackageModuleBenchmark<NotificationsSetting>,
                            public INotifications {
public:
    std::string Id() const override { return "Notifications"; }

protected:
    void Init() override;
};

}  // namespace Corvelle::Notifications
