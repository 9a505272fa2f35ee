#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/runtime/PackageExtension.h"
#include "core/settings/PackageModuleSettings.h"

namespace Corvelle::Analysis {

class CoreEventSetting : public Plinthar::GameServices::PackageModuleSettings<CoreEventSetting> {};

// An analytics event extension with no host package, so the registry starts
// it like a module.
class CoreEventExtension : public Plinthar::GameServices::PackageExtension {
public:
    CoreEventExtension();
    std::string Id() const override { return "CoreEventExtension"; }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return logger_; }
    const CoreEventSetting& Setting() const { return *settings_; }

protected:
    void Init() override;

private:
    std::shared_ptr<CoreEventSetting> settings_;
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
};

}  // namespace Corvelle::Analysis
