#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/runtime/PackageExtension.h"
#include "core/settings/PackageModuleSettings.h"

namespace Corvelle::Analysis {

// The value reporter's settings: always started, never in debug mode; the
// remote keys and files of its four collectors.
class UserValueEventSetting : public Plinthar::GameServices::PackageModuleSettings<UserValueEventSetting> {
public:
    bool AutoInit() const override { return true; }
    void SetAutoInit(bool) override {}
    bool Enable() const override { return true; }
    void SetEnable(bool) override {}
    bool Debug() const override { return false; }
    void SetDebug(bool) override {}

    std::string RemoteConfigKey = "user_value_event_config";
    std::string UserValueRecordStoragePath = "UserValueRecord";
    std::string UserValueConditionsStoragePath = "UserValueConditions";
    std::string IAPRemoteConfigKey = "user_value_iap_config";
    std::string IAPRecordStoragePath = "Cv_Storage_IAPRecord";
    std::string IAPConditionsStoragePath = "Cv_Storage_IAPConditions";
    std::string MixRemoteConfigKey = "user_value_iaap_config";
    std::string MixRecordStoragePath = "Cv_Storage_MixRecord";
    std::string MixConditionsStoragePath = "Cv_Storage_MixConditions";
    std::string ECpmRemoteConfigKey = "ecpm_event_config";
    std::string ECpmRecordStoragePath = "Cv_Storage_ECpmRecord";
};

// An analytics event extension with no host package, so the registry starts
// it like a module.
class UserValueEventReporter : public Plinthar::GameServices::PackageExtension {
public:
    UserValueEventReporter();
    std::string Id() const override { return "UserValueEventReporter"; }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return logger_; }
    const UserValueEventSetting& Setting() const { return *settings_; }

protected:
    void Init() override;

private:
    std::shared_ptr<UserValueEventSetting> settings_;
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
};

}  // namespace Corvelle::Analysis
