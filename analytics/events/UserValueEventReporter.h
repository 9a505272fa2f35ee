#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/runtime/PackageExtension.h"
#include "core/settings/PackageModuleSettings.h"

namespace Corvelle::Analysis {

class UserValueEventSetting : public Plinthar::GameServices::PackageModuleSettings<UserValueEventSetting> {};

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
