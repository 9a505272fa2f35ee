#pragma once
#include <string>

#include "core/logging/LogLevel.h"
#include "core/settings/PreferenceSettings.h"

namespace Plinthar::GameServices {

namespace detail {
// "AutoInit: True\n Enable: True\nLogLevel: All\n Debug: False"
std::string ModuleSettingsText(bool autoInit, bool enable, LogLevel level, bool debug);
}  // namespace detail

// The switches every module's settings have. A settings type may fix a
// switch by overriding it.
template <typename Base>
class ModuleSwitches : public Base {
public:
    virtual bool AutoInit() const { return autoInit_; }
    virtual void SetAutoInit(bool value) { autoInit_ = value; }
    virtual bool Enable() const { return enable_; }
    virtual void SetEnable(bool value) { enable_ = value; }
    virtual GameServices::LogLevel LogLevel() const { return logLevel_; }
    virtual void SetLogLevel(GameServices::LogLevel value) { logLevel_ = value; }
    virtual bool Debug() const { return debug_; }
    virtual void SetDebug(bool value) { debug_ = value; }

    std::string ToString() const override { return detail::ModuleSettingsText(AutoInit(), Enable(), LogLevel(), Debug()); }

private:
    bool autoInit_ = true;
    bool enable_ = true;
    GameServices::LogLevel logLevel_ = LogLevels::Default;
    bool debug_ = false;
};

// Module settings kept as an asset.
template <typename TSettings>
class PackageModuleSettings : public ModuleSwitches<PreferenceSettings<TSettings>> {};

// Module settings as a plain object.
template <typename TSettings>
class PackageModuleSettings2 : public ModuleSwitches<SerializableSettings<TSettings>> {};

// An extension's settings.
template <typename TSettings>
class PackageExtensionSettings : public PreferenceSettings<TSettings> {
public:
    virtual bool AutoInit() const { return autoInit_; }
    virtual void SetAutoInit(bool value) { autoInit_ = value; }
    virtual bool Enable() const { return enable_; }
    virtual void SetEnable(bool value) { enable_ = value; }
    virtual GameServices::LogLevel LogLevel() const { return logLevel_; }
    virtual void SetLogLevel(GameServices::LogLevel value) { logLevel_ = value; }

private:
    bool autoInit_ = true;
    bool enable_ = true;
    GameServices::LogLevel logLevel_ = LogLevels::Default;
};

// A service's settings: a switch, held inside its module's settings.
template <typename TSettings>
class PackageServiceSettings {
public:
    virtual ~PackageServiceSettings() = default;
    virtual bool Enable() const { return enable_; }
    virtual void SetEnable(bool value) { enable_ = value; }
    virtual bool IsValid() const { return true; }

private:
    bool enable_ = true;
};

}  // namespace Plinthar::GameServices
