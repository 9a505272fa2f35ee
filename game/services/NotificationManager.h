#pragma once
#include "engine/core/Event.h"
#include "game/common/Singleton.h"

namespace Corvelle::Notifications {
class INotifications;
}

// The game's notification hooks: shown notifications are cleared when the
// player comes back, and a return through a notification is reported. The
// notifications package does the scheduling itself.
class NotificationManager : public Singleton<NotificationManager> {
public:
    ~NotificationManager() override;
    void Init() override;
    void OnApplicationFocus(bool hasFocus);

private:
    Corvelle::Notifications::INotifications* _notificationsMgr = nullptr;
    engine::EventHandle _focus = 0;
    bool _subscribed = false;
};
