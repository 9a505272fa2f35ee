/*
 * Starts the messaging client and turns its push messages into notifications for the module. Start
 * waits for Firebase, then subscribes to the client's events, whose handlers post their work to
 * the main thread. The service can be destroyed at any of these gaps, so a weak token is checked
 * after the wait and again inside each posted action.
 */
#include "core/notifications/FirebaseService.h"

#include <charconv>

#include "core/corvelle/FirebaseUtil.h"
#include "core/notifications/NotificationsModule.h"
#include "core/threading/MainThreadContext.h"

namespace Corvelle::Notifications {

using platform::sdk::MessagingService;
using platform::sdk::RemoteMessage;
using Plinthar::GameServices::InitResult;
using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;

// The client's events outlive the service: their handlers check its token.
FirebaseService::~FirebaseService() = default;

// Off without a module, on when the module has no Firebase settings, and otherwise as those
// settings say.
bool FirebaseService::Enable() const {
    auto* module = MainModule();
    if (!module) return false;
    const auto& setting = module->PackageSettings().FirebaseSetting;
    return setting ? setting->Enable() : true;
}

// Does not wait for the result: initialisation may still be under way on return, and Start sets
// the status once it is known.
void FirebaseService::OnInitializing(NotificationsModule* module) { Start(module).Forget(); }

engine::Task<> FirebaseService::Start(NotificationsModule* module) {
    // Taken before the wait, because afterwards this may be gone and alive_ could not be read.
    std::weak_ptr<bool> alive = alive_;
    auto result = co_await Core::FirebaseUtil::Instance().Initialize();
    // Has to precede SetStatus and every other use of the object.
    if (alive.expired()) co_return;
    // Only Failure stops here; any other result goes on to subscribe.
    if (result == InitResult::Failure) {
        SetStatus(Status::InitializeFailed);
        co_return;
    }
    MessagingService::OnTokenReceived().Add([module, alive](const std::string&) {
        // The token is a credential of this install: say it came, never what it is.
        Plinthar::GameServices::MainThreadContext::Post([module, alive] {
            // Checked when the action runs, not when it is posted, as the service may go away in
            // between.
            if (alive.expired()) return;
            if (auto logger = module->Logger()) logger->Log(std::string("Received Registration Token."), LogLevel::Debug);
        });
    });
    MessagingService::OnMessageReceived().Add([this, alive](const RemoteMessage& message) {
        // The message is captured by value because the action outlives the callback's reference.
        Plinthar::GameServices::MainThreadContext::Post([this, alive, message] {
            if (!alive.expired()) OnMessage(message);
        });
    });
    SetStatus(Status::Initialized);
}

// Writes the data as quoted pairs in braces. One entry a=1 first gives {"a":"1", with a trailing
// comma, which is removed before the closing brace; no entries give {}.
std::string FirebaseService::IntentDataOf(const RemoteMessage& message) {
    std::string text = "{";
    for (const auto& [key, value] : message.Data) text += "\"" + key + "\":\"" + value + "\",";
    while (!text.empty() && text.back() == ',') text.pop_back();
    return text + "}";
}

// Reads the whole text as a number or falls back to 0: "7" and "+7" give 7, while "", "7x" and a
// value too large for 32 bits give 0.
std::int32_t FirebaseService::BadgeOf(const std::string& badge) {
    std::int32_t value = 0;
    const char* begin = badge.data();
    const char* end = begin + badge.size();
    // std::from_chars accepts a minus but not a plus, so the plus is stepped over by hand.
    if (begin != end && *begin == '+') ++begin;  // a sign is allowed, as an integer parse takes it
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return 0;
    return value;
}

void FirebaseService::OnMessage(const RemoteMessage& message) {
    if (!message.Notification) return;  // data-only messages are not notifications
    // The "fcm" source keeps IsLocalNotification false for it. The send time is the moment of
    // handling here, and a missing or unreadable badge becomes 0 rather than absent.
    auto n = std::make_shared<AppNotification>(message.MessageId, message.Notification->Title,
                                               message.Notification->Body, IntentDataOf(message), "fcm",
                                               BadgeOf(message.Notification->Badge), engine::DateTime::Now());
    if (auto* module = MainModule()) module->OnNotificationReceived(n);
}

}  // namespace Corvelle::Notifications
