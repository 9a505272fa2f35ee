/*
 * Clears the app's displayed notifications at start-up and whenever it regains focus, and asks
 * BiReport to report a push click on that return. Init and each loss of focus also drop the last
 * notification id, so an old id is not carried into the next return.
 */
#include "game/services/NotificationManager.h"

#include "core/notifications/NotificationsModule.h"
#include "core/runtime/GameContext.h"
#include "core/threading/AppEventHost.h"
#include "game/services/BiReport.h"
#include "platform/android/NotificationManager.h"

namespace {

Corvelle::Notifications::NotificationsModule* Module() {
    return Plinthar::GameServices::GameContext::JustResolveAPI<Corvelle::Notifications::NotificationsModule>();
}

void ClearLastNotificationId() {
    if (auto* module = Module()) module->SetLastNotificationId(std::nullopt);
}

}  // namespace

NotificationManager::~NotificationManager() {
    using Plinthar::GameServices::AppEventHost;
    // The handler captures this, so it must go before the object does. Exists is asked first, so
    // that teardown does not call Instance on a host already gone.
    if (_subscribed && AppEventHost::Exists()) AppEventHost::Instance()->OnApplicationFocusEvent.Remove(_focus);
}

void NotificationManager::Init() {
    _notificationsMgr = Plinthar::GameServices::GameContext::Resolve<Corvelle::Notifications::INotifications>();
    platform::android::NotificationManager::CancelAllDisplayedNotifications();
    // The start-up reports have read the id by now.
    ClearLastNotificationId();
    // A repeated Init clears again but must not add a second handler, which would run every focus
    // change twice.
    if (_subscribed) return;
    // After the package's own handler, which records the notification that
    // brought the app back.
    if (auto* host = Plinthar::GameServices::AppEventHost::Instance()) {
        _focus = host->OnApplicationFocusEvent.Add([this](bool focused) { OnApplicationFocus(focused); });
        _subscribed = true;
    }
}

void NotificationManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        ClearLastNotificationId();
        return;
    }
    platform::android::NotificationManager::CancelAllDisplayedNotifications();
    BiReport::Instance().ReportPushClickIfNeeded(true);
}
