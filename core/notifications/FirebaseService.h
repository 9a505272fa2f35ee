#pragma once
#include <memory>

#include "core/notifications/INotificationsService.h"
#include "core/runtime/PackageService.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "platform/sdk/MessagingService.h"

namespace Corvelle::Notifications {

class NotificationsModule;

// Push messages through the Firebase messaging client, once Firebase started.
class FirebaseService : public Plinthar::GameServices::PackageService<NotificationsModule>,
                        public INotificationsService {
public:
    explicit FirebaseService(NotificationsModule* module) : PackageService(module) {}
    ~FirebaseService() override;

    bool Enable() const override;
    void OnForeground() override {}
    void OnBackground() override {}

    // The intent data of a message: {"key":"value",...} in the message's
    // order, written as they came (no escaping); no data gives "{}". It is
    // opaque text: nothing in the game parses it.
    static std::string IntentDataOf(const platform::sdk::RemoteMessage& message);
    // The badge text as a 32-bit integer; 0 when it is not one.
    static std::int32_t BadgeOf(const std::string& badge);

protected:
    void OnInitializing(NotificationsModule* module) override;

private:
    engine::Task<> Start(NotificationsModule* module);
    void OnMessage(const platform::sdk::RemoteMessage& message);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvelle::Notifications
