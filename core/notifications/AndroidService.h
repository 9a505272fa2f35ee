#pragma once
#include <memory>

#include "core/notifications/AppNotification.h"
#include "core/notifications/INotificationsService.h"
#include "core/runtime/PackageService.h"
#include "engine/core/Event.h"

namespace Corvelle::Notifications {

class NotificationsModule;

// Local notifications on Android: the game's channel, the notification
// permission and the notifications delivered while the app runs.
class AndroidService : public Plinthar::GameServices::PackageService<NotificationsModule>,
                       public INotificationsService {
public:
    static constexpr const char* ChannelId = GameNotificationExtension::ChannelId;
    static constexpr const char* Permission = "android.permission.POST_NOTIFICATIONS";

    explicit AndroidService(NotificationsModule* module) : PackageService(module) {}
    ~AndroidService() override;

    bool Enable() const override;
    void OnForeground() override {}
    void OnBackground() override {}

    // Asks the user for the permission unless it is granted already.
    void RequestAuthorization();

protected:
    void OnInitializing(NotificationsModule* module) override;

private:
    // The platform's event outlives the service: its handler checks this.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvelle::Notifications
