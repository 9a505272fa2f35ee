/*
 * Keeps a notification's values in its own fields, filled directly or copied once from another
 * notification. A wrapped notification stays on as the delegate only to be told when this one
 * fires. The source text also decides whether a notification counts as local.
 */
#include "core/notifications/AppNotification.h"

namespace Corvelle::Notifications {

AppNotification::AppNotification(std::string id, std::string title, std::string content, std::string intentData,
                                 std::string source, std::optional<std::int32_t> badgeNumber,
                                 std::optional<engine::DateTime> sendTime)
    : id_(std::move(id)),
      title_(std::move(title)),
      content_(std::move(content)),
      intentData_(std::move(intentData)),
      source_(std::move(source)),
      badgeNumber_(badgeNumber),
      sendTime_(sendTime) {}

AppNotification::AppNotification(std::shared_ptr<IAppNotification> other)
    : _notificationDelegate(std::move(other)) {
    // A null notification gives a record with empty texts, no badge and no time.
    if (!_notificationDelegate) return;
    // These are copies, so later changes through the setters or UpdateNotification leave the
    // delegate as it was.
    id_ = _notificationDelegate->Id();
    title_ = _notificationDelegate->Title();
    content_ = _notificationDelegate->Content();
    intentData_ = _notificationDelegate->IntentData();
    source_ = _notificationDelegate->Source();
    badgeNumber_ = _notificationDelegate->BadgeNumber();
    sendTime_ = _notificationDelegate->SendTime();
}

void AppNotification::OnFired() {
    if (_notificationDelegate) _notificationDelegate->OnFired();
}

void AppNotification::UpdateNotification(const IAppNotification& other) {
    // Ids must match exactly, as text.
    if (other.Id() != id_) return;
    // Empty values never erase known ones: if the other arrival has source "fcm" and no intent
    // data, the source becomes "fcm" and the stored intent data stays.
    if (auto source = other.Source(); !source.empty()) source_ = std::move(source);
    if (auto intent = other.IntentData(); !intent.empty()) intentData_ = std::move(intent);
}

bool GameNotificationExtension::IsLocalNotification(const IAppNotification& notification) {
    const auto source = notification.Source();
    // The source FirebaseService gives to the messages it receives.
    if (source == "fcm") return false;
    // An exact comparison, so an empty source or another channel is not local.
    return source == ChannelId;
}

}  // namespace Corvelle::Notifications
