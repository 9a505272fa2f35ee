#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

namespace platform::android {

// A notification channel as the game registers it.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 3;  // default
    bool CanShowBadge = true;
    bool EnableVibration = true;
    bool EnableLights = false;
    bool CanBypassDnd = false;
    int LockScreenVisibility = 1;  // public
};

// A notification as Android delivers it. IntentData is the sender's text,
// passed on as it came.
struct AndroidNotification {
    std::string Title;
    std::string Text;
    std::string IntentData;
    std::int32_t Number = 0;
    engine::DateTime FireTime;
};

// A delivered notification with its id and channel.
struct NotificationIntentData {
    std::int32_t Id = 0;
    std::string Channel;
    AndroidNotification Notification;
};

// Stands in for Android's notification manager as the game uses it: channel
// registration, the runtime permission and notifications delivered while the
// app runs. Records what it was asked. Main thread only: a delivery from
// elsewhere is posted to the main thread by whoever delivers it.
class NotificationManager {
public:
    static void RegisterNotificationChannel(const NotificationChannel& channel);
    static std::vector<NotificationChannel> Channels();

    static bool IsPermissionGranted(const std::string& permission);
    // Records the request; the user's answer is what SetGrantOnRequest says
    // (default: refuse, which nobody is told).
    static void RequestPermission(const std::string& permission);
    static std::vector<std::string> PermissionRequests();
    static void SetPermissionGranted(const std::string& permission, bool granted);
    static void SetGrantOnRequest(bool grant);

    // Raised for each notification delivered while the app runs.
    static engine::Event<const NotificationIntentData&>& OnNotificationReceived();
    // What Android does when a notification arrives (tests, scripts).
    static void Deliver(const NotificationIntentData& intent);

    // Takes every notification still shown off the system's tray.
    static void CancelAllDisplayedNotifications();
    // How often the tray was cleared (tests).
    static int CancelAllCount();

    // Nothing registered, asked or granted; no subscribers (tests).
    static void Reset();
};

// Stands in for the intent that started the app: the notification the user
// tapped, if any.
class LaunchIntent {
public:
    static std::optional<NotificationIntentData> LastNotificationIntent();
    static void Set(std::optional<NotificationIntentData> intent);
};

}  // namespace platform::android
