#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/runtime/PackageExtension.h"
#include "core/settings/PackageModuleSettings.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

// The tag events' settings: always started, never in debug mode.
class TagEventSetting : public Plinthar::GameServices::PackageModuleSettings<TagEventSetting> {
public:
    bool AutoInit() const override { return true; }
    void SetAutoInit(bool) override {}
    bool Enable() const override { return true; }
    void SetEnable(bool) override {}
    bool Debug() const override { return false; }
    void SetDebug(bool) override {}
};

// Tags the player with one-off events: by traffic source, by the value of
// the ads seen, and by grouping strategies. An extension with no host
// package, so the registry starts it like a module.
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
    engine::Task<> Start();

    std::shared_ptr<TagEventSetting> settings_;
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Corvelle::Analysis
