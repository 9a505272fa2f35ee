#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/IAnalysis.h"
#include "core/notifications/AndroidAppNotification.h"
#include "core/notifications/AppNotification.h"
#include "core/notifications/INotifications.h"
#include "core/notifications/NotificationsSetting.h"
#include "core/runtime/PackageModuleBenchmark.h"
#include "engine/core/Event.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Notifications {

using NotificationPtr = std::shared_ptr<IAppNotification>;

// The notifications package: the Android channel and permission, push
// messages, notifications that arrive, expire or opened the app, and the
// launch report. Main thread only.
class NotificationsModule : public Plinthar::GameServices::PackageModuleBenchmark<NotificationsSetting>,
                            public INotifications {
public:
    // How long a push waits for its second road before it is raised alone.
    static constexpr double MergeWindowSeconds = 2.0;

    NotificationsModule() = default;
    ~NotificationsModule() override;

    std::string Id() const override { return "Notifications"; }

    // Records to be told of on arrival (their OnFired) or on expiry.
    std::vector<NotificationPtr> PendingNotifications;

    engine::Event<NotificationPtr> OnReceiveNotification;
    engine::Event<NotificationPtr> OnClickedNotification;
    engine::Event<NotificationPtr> OnExpiredNotification;

    // True until the first gain of focus of the process.
    static bool IsFirstOpened();
    static void SetIsFirstOpened(bool value);
    const std::optional<std::string>& LastNotificationId() const { return lastNotificationId_; }
    void SetLastNotificationId(std::optional<std::string> id) { lastNotificationId_ = std::move(id); }
    const std::shared_ptr<Analysis::ICondition>& AnalysisCondition() const { return analysisCondition_; }
    void SetAnalysisCondition(std::shared_ptr<Analysis::ICondition> condition) { analysisCondition_ = std::move(condition); }

    // The services that are a T, in start order.
    template <typename T>
    std::vector<T*> GetServices() const {
        std::vector<T*> found;
        for (const auto& service : _services) {
            if (auto* t = dynamic_cast<T*>(service.get())) found.push_back(t);
        }
        return found;
    }

    void OnNotificationFired(const NotificationPtr& notification);
    // A notification arriving by either road; a push seen twice within the
    // merge window is raised once, merged.
    void OnNotificationReceived(const NotificationPtr& notification);
    // The notification whose intent opened the app; none when there is none.
    static std::shared_ptr<AndroidAppNotification> GetLastNotification();

    // Copies of pushes waiting for their second arrival (tests).
    std::size_t WaitingCount() const { return _receivedNotifications.size(); }

protected:
    void Init() override;

private:
    void OnApplicationFocus(bool hasFocus);
    void OnBackgrounding();
    void OnForegrounding();
    void OnFocused();
    void UpdateNotifications();
    engine::Task<> RaiseAfterMergeWindow(std::weak_ptr<bool> alive, std::string id, engine::CancellationToken token);
    void Raise(const engine::Event<NotificationPtr>& event, const NotificationPtr& notification);

    std::map<std::string, std::shared_ptr<AppNotification>> _receivedNotifications;
    std::vector<std::shared_ptr<Plinthar::GameServices::IService>> _services;
    std::optional<std::string> lastNotificationId_;
    std::shared_ptr<Analysis::ICondition> analysisCondition_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Corvelle::Notifications
