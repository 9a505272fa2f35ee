#pragma once
#include <memory>
#include <mutex>

#include "core/logging/LogUtils.h"
#include "core/runtime/PackageModule.h"

namespace Plinthar::GameServices {

namespace detail {

// A module with a typed settings object, loaded at construction through the
// settings type's own LoadSettings (an asset settings object resolves through
// ResolveSettings, a plain one through ResolveSettings2). Its logger is made
// on first use, once the module is fully built: a logger tagged with the
// module's Id cannot be made inside the base's constructor.
template <typename TSettings>
class SettingsModule : public PackageModule {
public:
    SettingsModule() : settings_(TSettings::LoadSettings()) {}

    TSettings& PackageSettings() const { return *settings_; }
    bool AutoInit() const override { return settings_->AutoInit(); }
    bool Enable() const override { return settings_->Enable(); }

    std::shared_ptr<ILogger> Logger() override {
        std::call_once(loggerOnce_, [this] { logger_ = LogUtils::ProvideLogger(this, settings_->LogLevel()); });
        return logger_;
    }

private:
    std::shared_ptr<TSettings> settings_;
    std::once_flag loggerOnce_;
    std::shared_ptr<ILogger> logger_;
};

}  // namespace detail

// A module over an asset settings object (a PackageModuleSettings).
template <typename TSettings>
class PackageModuleBenchmark : public detail::SettingsModule<TSettings> {};

// A module over a plain settings object (a PackageModuleSettings2).
template <typename TSettings>
class PackageModuleBenchmark2 : public detail::SettingsModule<TSettings> {};

}  // namespace Plinthar::GameServices
