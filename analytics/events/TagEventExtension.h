#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/runtime/PackageExtension.h"
#include "core/settings/PackageModuleSettings.h"

namespace Corvelle::Analysis {

class TagEventSetting : public Plinthar::GameServices::PackageModuleSettings<TagEventSetting> {};

// An analytics event extension with no host package, so the registry starts
// it like a module.
class TagEventExtension : public Plinthar::GameServices::PackageExtension {
public:
    TagEventExtension();
    std::string Id() const override { return "TagEventExtension"; }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return logger_; }
    const TagEventSetting& Setting() const { return *settings_; }

protected:
    void Init() override;

private:
    std::shared_ptr<TagEventSetting> settings_;
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
};

}  // namespace Corvelle::Analysis
