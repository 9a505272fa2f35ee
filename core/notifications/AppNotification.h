#pragma once
#include <memory>

#include "core/notifications/IAppNotification.h"

namespace Corvelle::Notifications {

// The record the module keeps: made from values, or copied from another
// notification that it then keeps as its delegate.
class AppNotification : public IAppNotification {
public:
    AppNotification(std::string id, std::string title, std::string content, std::string intentData,
                    std::string source, std::optional<std::int32_t> badgeNumber,
                    std::optional<engine::DateTime> sendTime);
    explicit AppNotification(std::shared_ptr<IAppNotification> other);

    std::string Id() const override { return id_; }
    std::string Title() const override { return title_; }
    std::string Content() const override { return content_; }
    std::string IntentData() const override { return intentData_; }
    void SetIntentData(std::string value) { intentData_ = std::move(value); }
    std::string Source() const override { return source_; }
    void SetSource(std::string value) { source_ = std::move(value); }
    std::optional<std::int32_t> BadgeNumber() const override { return badgeNumber_; }
    std::optional<engine::DateTime> SendTime() const override { return sendTime_; }
    // Tells the delegate, if any.
    void OnFired() override;

    // From the same notification's other arrival: its non-empty source and
    // intent data win. Another id changes nothing.
    void UpdateNotification(const IAppNotification& other);

private:
    std::shared_ptr<IAppNotification> _notificationDelegate;
    std::string id_, title_, content_, intentData_, source_;
    std::optional<std::int32_t> badgeNumber_;
    std::optional<engine::DateTime> sendTime_;
};

// Nothing in the game fills or reads it.
struct NotificationData {
    std::string item;
    const std::string& Item() const { return item; }
};

// Local when it came through the game's own channel; a push message never is.
class GameNotificationExtension {
public:
    // The game's own notification channel.
    static constexpr const char* ChannelId = "Game_Channel";
    static bool IsLocalNotification(const IAppNotification& notification);
};

}  // namespace Corvelle::Notifications
