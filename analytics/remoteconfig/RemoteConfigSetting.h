#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/settings/PackageModuleSettings.h"
#include "engine/core/TimeSpan.h"

namespace Corvelle::RemoteConfig::Setting {

enum class ValueType { String = 0, Long = 1, Double = 2, Bool = 3 };

// A default as a value of its own type.
using BoxedValue = std::variant<std::string, std::int64_t, double, bool>;

// One shipped default value.
struct ConfigValue {
    std::string Key;
    std::string LocalValueString;
    std::int64_t LocalValueLong = 0;
    double LocalValueDouble = 0.0;
    bool LocalValueBool = false;
    Setting::ValueType ValueType = Setting::ValueType::String;

    // Picked by ValueType; any other type throws std::out_of_range.
    BoxedValue Value() const;
    // "Key = value".
    std::string ToString() const;
};

// The default's text: a string unchanged, numbers in their default decimal
// form, a boolean as "True" or "False".
std::string ToText(const BoxedValue& value);

}  // namespace Corvelle::RemoteConfig::Setting

namespace Corvelle::RemoteConfig {

// The remote configuration package's settings.
class RemoteConfigSetting : public Plinthar::GameServices::PackageModuleSettings<RemoteConfigSetting> {
public:
    bool FirebaseEnable = true;
    double CacheExpiration = 6;  // hours, 0 to 48
    double DefaultTimeout = 30;  // seconds, 0 to 120
    bool ForceUseLocalValue = false;
    std::vector<Setting::ConfigValue> ConfigList;

    engine::TimeSpan CacheExpirationTimeSpan() const { return engine::TimeSpan::FromHours(CacheExpiration); }
    engine::TimeSpan DefaultTimeoutTimeSpan() const { return engine::TimeSpan::FromSeconds(DefaultTimeout); }

    std::string ToString() const override;
};

}  // namespace Corvelle::RemoteConfig
