/*
 * Adapts an Android notification to IAppNotification by holding its own copy of the data and
 * answering from it. AndroidService makes one for each notification it passes to the module.
 */
#pragma once
#include "core/notifications/IAppNotification.h"
#include "platform/android/NotificationManager.h"

namespace Corvelle::Notifications {

// A notification as Android's notification manager delivered it.
class AndroidAppNotification : public IAppNotification {
public:
    AndroidAppNotification(std::int32_t id, platform::android::AndroidNotification notification, std::string channel)
        : _id(id), notification_(std::move(notification)), source_(std::move(channel)) {}

    // The platform's integer id as decimal text, so 42 becomes "42"; AppNotification compares ids
    // in this form.
    std::string Id() const override { return std::to_string(_id); }
    std::string Title() const override { return notification_.Title; }
    std::string Content() const override { return notification_.Text; }
    std::string IntentData() const override { return notification_.IntentData; }
    // The channel the notification came through, which IsLocalNotification compares with the
    // game's own channel id.
    std::string Source() const override { return source_; }
    std::optional<std::int32_t> BadgeNumber() const override { return notification_.Number; }
    std::optional<engine::DateTime> SendTime() const override { return notification_.FireTime; }
    // Nothing to do here, though an AppNotification that wraps this object still forwards its
    // call.
    void OnFired() override {}

private:
    std::int32_t _id;
    platform::android::AndroidNotification notification_;
    std::string source_;
};

}  // namespace Corvelle::Notifications
