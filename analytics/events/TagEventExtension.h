#pragma once
#include <memory>
#include <optional>
#include <string>

#include "analytics/events/ExtensionSettings.h"
#include "core/runtime/PackageExtension.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

// The tag events' settings: always started, never in debug mode.
class TagEventSetting : public AlwaysOnExtensionSettings<TagEventSetting> {};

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
