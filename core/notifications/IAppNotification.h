#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace Corvelle::Notifications {

// A notification as the package hands it out, local or pushed. Its texts
// come from outside the game and stay text.
class IAppNotification {
public:
    virtual ~IAppNotification() = default;
    virtual std::string Id() const = 0;
    virtual std::string Title() const = 0;
    virtual std::string Content() const = 0;
    virtual std::string IntentData() const = 0;
    // The channel id of an Android notification; "fcm" for a push message.
    virtual std::string Source() const = 0;
    virtual std::optional<std::int32_t> BadgeNumber() const = 0;
    virtual std::optional<engine::DateTime> SendTime() const = 0;
    virtual void OnFired() = 0;
};

}  // namespace Corvelle::Notifications
