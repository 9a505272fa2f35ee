/*
 * Keeps registered channels, granted permissions, permission requests, the received event, the
 * launch notification and a tray-clearing counter in one process-wide State that both classes
 * reach through S(). Nothing here takes a lock, so calls must not overlap between threads. A
 * notification given to Deliver goes straight to the event and is not stored, while the launch
 * notification stays until it is replaced or reset.
 */
#include "platform/android/NotificationManager.h"

#include <algorithm>
#include <set>

namespace platform::android {
namespace {

struct State {
    std::vector<NotificationChannel> channels;
    std::set<std::string> granted;
    std::vector<std::string> requests;
    bool grantOnRequest = false;
    engine::Event<const NotificationIntentData&> received;
    std::optional<NotificationIntentData> launch;
    int cancelAll = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void NotificationManager::RegisterNotificationChannel(const NotificationChannel& channel) {
    auto& channels = S().channels;
    // Registering a channel again updates it, as Android does.
    auto it = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.Id == channel.Id; });
    // The Id alone decides a match, and an updated channel keeps its place in the list.
    if (it != channels.end()) {
        *it = channel;
    } else {
        channels.push_back(channel);
    }
}

std::vector<NotificationChannel> NotificationManager::Channels() { return S().channels; }

bool NotificationManager::IsPermissionGranted(const std::string& permission) { return S().granted.count(permission) != 0; }

void NotificationManager::RequestPermission(const std::string& permission) {
    S().requests.push_back(permission);
    // A refused request still stays in the record. Asking twice for one permission records two
    // requests but makes one grant, because granted is a set.
    if (S().grantOnRequest) S().granted.insert(permission);
}

std::vector<std::string> NotificationManager::PermissionRequests() { return S().requests; }

void NotificationManager::SetPermissionGranted(const std::string& permission, bool granted) {
    if (granted) {
        S().granted.insert(permission);
    } else {
        S().granted.erase(permission);
    }
}

void NotificationManager::SetGrantOnRequest(bool grant) { S().grantOnRequest = grant; }

engine::Event<const NotificationIntentData&>& NotificationManager::OnNotificationReceived() { return S().received; }

void NotificationManager::Deliver(const NotificationIntentData& intent) { S().received.Invoke(intent); }

void NotificationManager::CancelAllDisplayedNotifications() { ++S().cancelAll; }

int NotificationManager::CancelAllCount() { return S().cancelAll; }

// This also forgets the launch notification, which is set through LaunchIntent but lives in the
// same State.
void NotificationManager::Reset() {
    auto& s = S();
    s.cancelAll = 0;
    s.channels.clear();
    s.granted.clear();
    s.requests.clear();
    s.grantOnRequest = false;
    s.received.Clear();
    s.launch.reset();
}

std::optional<NotificationIntentData> LaunchIntent::LastNotificationIntent() { return S().launch; }

void LaunchIntent::Set(std::optional<NotificationIntentData> intent) { S().launch = std::move(intent); }

}  // namespace platform::android
