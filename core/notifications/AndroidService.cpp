/*
 * Registers the game's channel, asks for the notification permission at launch if the settings say
 * so, and forwards delivered notifications to the module. The platform event keeps its handler, so
 * a lifetime token tells that handler whether the service still exists.
 */
#include "core/notifications/AndroidService.h"

#include "core/notifications/AndroidAppNotification.h"
#include "core/notifications/NotificationsModule.h"
#include "platform/android/NotificationManager.h"

namespace Corvelle::Notifications {

using platform::android::NotificationManager;

// Destroying alive_ along with the service is what silences the handler added in OnInitializing.
AndroidService::~AndroidService() = default;

// Off without a module, on when the module has no Android settings, and otherwise as those
// settings say.
bool AndroidService::Enable() const {
    auto* module = MainModule();
    if (!module) return false;
    const auto& setting = module->PackageSettings().AndroidSetting;
    return setting ? setting->Enable() : true;
}

void AndroidService::RequestAuthorization() {
    if (!NotificationManager::IsPermissionGranted(Permission)) NotificationManager::RequestPermission(Permission);
}

void AndroidService::OnInitializing(NotificationsModule* module) {
    platform::android::NotificationChannel channel;
    channel.Id = ChannelId;
    channel.Name = "Default Game Channel";
    channel.Description = "Generic notifications";
    channel.Importance = 3;
    channel.CanShowBadge = true;
    channel.EnableVibration = true;
    channel.EnableLights = false;
    channel.CanBypassDnd = false;
    channel.LockScreenVisibility = 1;
    NotificationManager::RegisterNotificationChannel(channel);

    const auto& setting = module->PackageSettings().AndroidSetting;
    if (setting && setting->authOnLaunch) RequestAuthorization();

    // Held weakly: a shared copy in the handler would keep the token alive, and it would never
    // expire.
    std::weak_ptr<bool> alive = alive_;
    NotificationManager::OnNotificationReceived().Add(
        [module, alive](const platform::android::NotificationIntentData& intent) {
            // Must come before module is used, since the raw pointer is only relied on while the
            // service lives. The module therefore has to outlive the service.
            if (alive.expired()) return;
            module->OnNotificationReceived(
                std::make_shared<AndroidAppNotification>(intent.Id, intent.Notification, intent.Channel));
        });
    // Set whether or not the permission was granted.
    SetStatus(Plinthar::GameServices::Status::Initialized);
}

}  // namespace Corvelle::Notifications
