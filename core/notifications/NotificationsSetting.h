#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/settings/PackageModuleSettings.h"

namespace Corvelle::Notifications {

// The push service's switch.
class FirebaseSetting : public Plinthar::GameServices::PackageServiceSettings<FirebaseSetting> {};

// The Android service's switch; authOnLaunch asks for the notification
// permission when the service starts.
class AndroidSetting : public Plinthar::GameServices::PackageServiceSettings<AndroidSetting> {
public:
    bool authOnLaunch = false;
};

class AppleSetting : public Plinthar::GameServices::PackageServiceSettings<AppleSetting> {
public:
    bool authOnLaunch = false;
    bool releaseEnvForAps = false;
};

// A weekly notification. Nothing in the game schedules from these yet.
struct NotificationTask {
    int WeekDay = 0;  // Sunday 0 to Saturday 6
    int Hour = 0;
    int Minute = 0;
    std::string Title;
    std::string Content;
};

// The notifications package's settings.
class NotificationsSetting : public Plinthar::GameServices::PackageModuleSettings<NotificationsSetting> {
public:
    std::shared_ptr<Corvelle::Notifications::FirebaseSetting> FirebaseSetting = std::make_shared<Notifications::FirebaseSetting>();
    std::shared_ptr<Corvelle::Notifications::AndroidSetting> AndroidSetting = std::make_shared<Notifications::AndroidSetting>();
    std::shared_ptr<Corvelle::Notifications::AppleSetting> AppleSetting = std::make_shared<Notifications::AppleSetting>();
    bool ActiveAndroidTask = true;
    bool ActiveAppleTask = true;
    std::vector<NotificationTask> Tasks;
};

}  // namespace Corvelle::Notifications
