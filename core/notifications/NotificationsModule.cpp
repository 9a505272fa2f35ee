#include "core/notifications/NotificationsModule.h"

#include "core/corvelle/Cv.h"
#include "core/notifications/AndroidService.h"
#include "core/notifications/FirebaseService.h"
#include "core/threading/AppEventHost.h"
#include "core/threading/FrameContext.h"
#include "engine/tasks/Waits.h"

namespace Corvelle::Notifications {
namespace {

bool gIsFirstOpened = true;

}  // namespace

using Analysis::Platform;
using Plinthar::GameServices::AppEventHost;
using Plinthar::GameServices::FrameContext;

bool NotificationsModule::IsFirstOpened() { return gIsFirstOpened; }
void NotificationsModule::SetIsFirstOpened(bool value) { gIsFirstOpened = value; }

// Packages live until the process ends, past the frame host and the
// platform stand-ins, so the handlers check the module's token instead of
// being removed here.
NotificationsModule::~NotificationsModule() = default;

void NotificationsModule::Init() {
    auto* analysis = Core::Cv::Resolve<Analysis::IAnalysis>();
    if (!analysis) throw std::runtime_error("No analysis package is registered to send the launch report through.");
    analysisCondition_ = analysis->CreateCondition([](Platform platform) { return platform == Platform::Firebase; });

    _services.push_back(std::make_shared<FirebaseService>(this));
    _services.push_back(std::make_shared<AndroidService>(this));
    for (auto& service : _services) service->Init();

    std::weak_ptr<bool> alive = alive_;
    AppEventHost::Instance()->OnApplicationFocusEvent.Add([this, alive](bool focused) {
        if (!alive.expired()) OnApplicationFocus(focused);
    });
    FrameContext::Instance().AddUpdateHandler([this, alive] {
        if (!alive.expired()) UpdateNotifications();
    });

    SetStatus(Plinthar::GameServices::Status::Initialized);
    OnForegrounding();
}

void NotificationsModule::Raise(const engine::Event<NotificationPtr>& event, const NotificationPtr& notification) {
    event.Invoke(notification);
}

void NotificationsModule::OnNotificationFired(const NotificationPtr& notification) {
    if (!OnReceiveNotification.Empty()) Raise(OnReceiveNotification, notification);
}

void NotificationsModule::OnNotificationReceived(const NotificationPtr& n) {
    if (!n) return;
    const std::string id = n->Id();
    for (auto it = PendingNotifications.rbegin(); it != PendingNotifications.rend(); ++it) {
        if ((*it)->Id() != id) continue;
        auto pending = *it;
        PendingNotifications.erase(std::next(it).base());
        pending->OnFired();
        _receivedNotifications.erase(id);
        Raise(OnReceiveNotification, n);
        return;
    }
    if (GameNotificationExtension::IsLocalNotification(*n)) {
        _receivedNotifications.erase(id);
        Raise(OnReceiveNotification, n);
        return;
    }
    if (auto it = _receivedNotifications.find(id); it != _receivedNotifications.end()) {
        auto stored = it->second;
        stored->UpdateNotification(*n);
        _receivedNotifications.erase(it);
        Raise(OnReceiveNotification, stored);
        return;
    }
    _receivedNotifications[id] = std::make_shared<AppNotification>(n);
    std::weak_ptr<bool> alive = alive_;
    FrameContext::Instance().StartCoroutine(
        [this, alive, id](engine::CancellationToken token) { return RaiseAfterMergeWindow(alive, id, token); });
}

// A coroutine of its own, not a lambda: its parameters live in its frame.
engine::Task<> NotificationsModule::RaiseAfterMergeWindow(std::weak_ptr<bool> alive, std::string id,
                                                          engine::CancellationToken token) {
    co_await engine::WaitForSeconds(MergeWindowSeconds, false, token);
    if (alive.expired()) co_return;
    auto it = _receivedNotifications.find(id);
    if (it == _receivedNotifications.end()) co_return;
    auto stored = it->second;
    _receivedNotifications.erase(it);
    Raise(OnReceiveNotification, stored);
}

void NotificationsModule::UpdateNotifications() {
    if (PendingNotifications.empty()) return;
    const auto now = engine::DateTime::Now();
    for (std::size_t i = PendingNotifications.size(); i-- > 0;) {
        auto n = PendingNotifications[i];
        auto sendTime = n->SendTime();
        if (!sendTime || !(*sendTime < now)) continue;
        PendingNotifications.erase(PendingNotifications.begin() + static_cast<std::ptrdiff_t>(i));
        Raise(OnExpiredNotification, n);
    }
}

void NotificationsModule::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        OnForegrounding();
    } else {
        OnBackgrounding();
    }
}

void NotificationsModule::OnBackgrounding() {
    for (auto* service : GetServices<INotificationsService>()) service->OnBackground();
}

void NotificationsModule::OnForegrounding() {
    for (auto* service : GetServices<INotificationsService>()) service->OnForeground();
    OnFocused();
}

void NotificationsModule::OnFocused() {
    const bool firstOpened = gIsFirstOpened;
    gIsFirstOpened = false;
    auto n = GetLastNotification();
    if (n && n->Id() != lastNotificationId_) {
        lastNotificationId_ = n->Id();
        Raise(OnClickedNotification, n);
    }
    if (!firstOpened) return;
    std::string from = "other";
    if (n) from = GameNotificationExtension::IsLocalNotification(*n) ? "local_push" : "fcm";
    Analysis::AnalysisExtension::SendEvent(analysisCondition_.get(), "lib_app_launch",
                                           {{"from", from}, {"item", "unknown"}});
}

std::shared_ptr<AndroidAppNotification> NotificationsModule::GetLastNotification() {
    auto intent = platform::android::LaunchIntent::LastNotificationIntent();
    if (!intent) return nullptr;
    return std::make_shared<AndroidAppNotification>(intent->Id, intent->Notification, intent->Channel);
}

}  // namespace Corvelle::Notifications
