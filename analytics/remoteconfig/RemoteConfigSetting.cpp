/*
 * Turns the package settings and their shipped defaults into typed values and readable text. Value
 * picks the field that ValueType names, ToText formats it, and both ToString methods build on that
 * pair.
 */
#include "analytics/remoteconfig/RemoteConfigSetting.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Number.h"

namespace Corvelle::RemoteConfig::Setting {

BoxedValue ConfigValue::Value() const {
    switch (ValueType) {
        case ValueType::String: return LocalValueString;
        case ValueType::Long: return LocalValueLong;
        case ValueType::Double: return LocalValueDouble;
        case ValueType::Bool: return LocalValueBool;
    }
    // Reached when ValueType holds a number outside the four, such as 7; ToString of that entry,
    // and of the settings that list it, then throws too.
    throw std::out_of_range("ValueType");
}

std::string ConfigValue::ToString() const { return engine::Format("{0} = {1}", Key, ToText(Value())); }

std::string ToText(const BoxedValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* l = std::get_if<std::int64_t>(&value)) return engine::ToString(*l);
    if (auto* d = std::get_if<double>(&value)) return engine::ToString(*d);
    // Only bool is left here. A fifth alternative in BoxedValue would need its own branch above,
    // or std::get throws std::bad_variant_access.
    return engine::ToString(std::get<bool>(value));
}

}  // namespace Corvelle::RemoteConfig::Setting

namespace Corvelle::RemoteConfig {

std::string RemoteConfigSetting::ToString() const {
    std::string text = PackageModuleSettings::ToString() + "\n";
    text += engine::Format("{0}: {1}\n", "FirebaseEnable", engine::ToString(FirebaseEnable));
    text += engine::Format(" {0}: {1}\n", "CacheExpiration", engine::ToString(CacheExpiration));
    text += engine::Format(" {0}: {1}\n", "CacheExpirationTimeSpan", CacheExpirationTimeSpan().ToString());
    text += " ConfigList: \n";
    for (std::size_t i = 0; i < ConfigList.size(); ++i) {
        if (i > 0) text += "\n";
        text += ConfigList[i].ToString();
    }
    return text;
}

}  // namespace Corvelle::RemoteConfig
